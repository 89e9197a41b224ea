#include "data/field_data_link.h"

#include "data/data_set.h"
#include "data/field.h"

void TFieldDataLink::SetFieldName(const std::string& fieldName) {
  if (fieldName == m_fieldName) return;
  m_fieldName = fieldName;
  updateField();
}

bool TFieldDataLink::CanModify() const {
  return !ReadOnly() && m_field && !m_field->ReadOnly && Active();
}

bool TFieldDataLink::Edit() {
  if (CanModify()) TDataLink::Edit();
  return Editing();
}

void TFieldDataLink::updateField() {
  // A data field that does not exist is a design fault: FieldByName says so.
  TField* field = Active() && !m_fieldName.empty() ? DataSet()->FieldByName(m_fieldName) : nullptr;
  if (field == m_field) return;
  m_field = field;
  if (OnEditingChange) OnEditingChange();
  RecordChanged(nullptr);
}

void TFieldDataLink::ActiveChanged() {
  updateField();
  if (OnActiveChange) OnActiveChange();
}

void TFieldDataLink::EditingChanged() {
  if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::LayoutChanged() {
  m_field = nullptr;  // the old field may be gone: look it up again
  updateField();
}

void TFieldDataLink::RecordChanged(TField* field) {
  if (field != nullptr && field != m_field) return;
  // The control's own refresh may pass through its change path; what it shows now is the field.
  if (OnDataChange) OnDataChange();
  m_modified = false;
}

void TFieldDataLink::UpdateData() {
  if (!m_modified) return;
  if (m_field && OnUpdateData) OnUpdateData();
  m_modified = false;
}
