/*
 * Connects a one-line edit to its field: m_sync hears of a text change before the base class does,
 * and design properties are offered to the binding first.
 */
#include "datactl/db_edit.h"

TDBEdit::TDBEdit(TComponent* owner) : TCustomEdit(owner), m_sync(*this, m_binding, true) {}

void TDBEdit::Change() {
  m_sync.changed();
  TCustomEdit::Change();
}

void TDBEdit::SetOwnEditMask(const std::string& mask) {
  m_sync.setOwnMask(mask);
  SetEditMask(mask);
}

bool TDBEdit::SetDesignProperty(const std::string& name, const DesignValue& value) {
  return m_binding.setDesignProperty(name, value) || TCustomEdit::SetDesignProperty(name, value);
}

void TDBEdit::Loaded() {
  TCustomEdit::Loaded();
  m_binding.loaded(*this);
}
