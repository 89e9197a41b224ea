#include "datactl/edit_field_sync.h"

#include <optional>

#include "dataset/field.h"
#include "ui/custom_edit.h"

EditFieldSync::EditFieldSync(TCustomEdit& edit, FieldBinding& binding, bool takeFieldMask)
    : m_edit(edit), m_binding(binding), m_takeFieldMask(takeFieldMask) {
  m_binding.link.OnDataChange = [this] { showField(); };
  m_binding.link.OnUpdateData = [this] { writeField(); };
}

bool EditFieldSync::canModify(bool readOnly) const {
  return !readOnly && m_binding.link.Edit();
}

void EditFieldSync::changed() {
  if (!m_showing) m_binding.link.Modified();
}

void EditFieldSync::showField() {
  static const std::string noField;
  const TField* field = m_binding.link.Field();
  std::optional<FieldText> fieldText;
  m_edit.SetFieldSize(field && field->DataType() == FieldType::String ? field->Size : 0);
  if (field) {
    const std::string& mask = field->EditMask.empty() ? m_ownMask : field->EditMask;
    if (m_takeFieldMask && m_edit.EditMask() != mask) m_edit.SetEditMask(mask);
    // The focused edit that may be changed shows the editing text, otherwise the display text.
    // Only a field with an editing text of its own needs the focus asked (a walk up the form).
    const bool editing = field->HasEditText() && m_binding.link.CanModify() && m_edit.Focused();
    fieldText.emplace(*field, !editing);
  }
  const std::string& text = fieldText ? fieldText->str() : noField;
  m_edit.Modified = false;
  // The same text again keeps the caret and selection (the first typed key auto-edits the
  // data set, which shows the record again).
  if (text == m_edit.Text()) return;
  m_showing = true;
  try {
    m_edit.ShowText(text);
  } catch (...) {
    m_showing = false;
    throw;
  }
  m_showing = false;
}

void EditFieldSync::writeField() { m_binding.link.Field()->SetText(m_edit.Text()); }
