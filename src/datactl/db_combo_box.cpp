/*
 * Binds the combo to its field through two link callbacks: a data change copies the field's text
 * in, and a record update sends the text back. While a pick runs, m_picking tells Change to store
 * it at once.
 */
#include "datactl/db_combo_box.h"

#include "dataset/field.h"

TDBComboBox::TDBComboBox(TComponent* owner) : TComboBox(owner) {
  m_binding.link.OnDataChange = [this] {
    if (const TField* field = m_binding.Field()) {
      SetText(FieldText(*field, true).str());
    } else {
      SetText(std::string());
    }
  };
  m_binding.link.OnUpdateData = [this] { m_binding.Field()->SetText(Text()); };
}

void TDBComboBox::UserPick(int index) {
  m_picking = true;
  try {
    TComboBox::UserPick(index);
  } catch (...) {
    m_picking = false;
    throw;
  }
  // Covers a pick that never reached Change; a flag left set would make the next change count as a
  // pick.
  m_picking = false;
}

void TDBComboBox::Change() {
  if (m_picking) {
    // A pick is stored before the list's own handler runs, so the handler reads the field.
    m_picking = false;
    m_binding.link.Modified();
    m_binding.link.UpdateRecord();
  }
  TComboBox::Change();
}

bool TDBComboBox::SetDesignProperty(const std::string& name, const DesignValue& value) {
  return m_binding.setDesignProperty(name, value) || TComboBox::SetDesignProperty(name, value);
}

void TDBComboBox::Loaded() {
  TComboBox::Loaded();
  m_binding.loaded(*this);
}
