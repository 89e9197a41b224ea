/*
 * Shows a flag field as a check box and writes the user's toggle back when the link updates. Both
 * directions pass through Click(), so m_showing marks the changes that come from the field.
 */
#include "datactl/db_check_box.h"

#include "dataset/field.h"

TDBCheckBox::TDBCheckBox(TComponent* owner) : TCheckBox(owner) {
  m_binding.link.OnDataChange = [this] { showField(); };
  m_binding.link.OnUpdateData = [this] { writeField(); };
}

void TDBCheckBox::showField() {
  const TField* field = m_binding.Field();
  const bool checked = field && !field->IsNull() && FieldText(*field, false).str() == ValueChecked;
  // SetState() can call Click(), which would otherwise mark the field as modified merely because a
  // record was shown.
  m_showing = true;
  try {
    SetState(checked ? cbChecked : cbUnchecked);  // fires OnClick when the state changes
  } catch (...) {
    // Left on, the flag would keep later toggles by the user from being marked for writing.
    m_showing = false;
    throw;
  }
  m_showing = false;
}

void TDBCheckBox::writeField() {
  m_binding.Field()->SetText(Checked() ? ValueChecked : ValueUnchecked);
}

void TDBCheckBox::Click() {
  // Every change of the state that is not the field being shown is pending for the field.
  if (!m_showing) m_binding.link.Modified();
  TCheckBox::Click();
}

void TDBCheckBox::UserToggle() {
  // Edit mode is asked for before the toggle, so a refused one leaves the box as it was.
  if (ReadOnly || !m_binding.link.Edit()) return;
  TCheckBox::UserToggle();
}

bool TDBCheckBox::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "ValueChecked") {
    ValueChecked = value.asString();
    return true;
  }
  if (name == "ValueUnchecked") {
    ValueUnchecked = value.asString();
    return true;
  }
  if (name == "ReadOnly") {
    ReadOnly = value.asBoolean();
    return true;
  }
  return m_binding.setDesignProperty(name, value) || TCheckBox::SetDesignProperty(name, value);
}

void TDBCheckBox::Loaded() {
  TCheckBox::Loaded();
  m_binding.loaded(*this);
}
