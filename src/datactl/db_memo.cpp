/*
 * Passes text changes to the field sync before the base class reacts, and resolves the designed
 * data source after loading.
 */
#include "datactl/db_memo.h"

TDBMemo::TDBMemo(TComponent* owner) : TMemo(owner), m_sync(*this, m_binding, false) {}

void TDBMemo::Change() {
  m_sync.changed();
  TMemo::Change();
}

bool TDBMemo::SetDesignProperty(const std::string& name, const DesignValue& value) {
  return m_binding.setDesignProperty(name, value) || TMemo::SetDesignProperty(name, value);
}

void TDBMemo::Loaded() {
  TMemo::Loaded();
  m_binding.loaded(*this);
}
