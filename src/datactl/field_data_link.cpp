#include "datactl/field_data_link.h"

#include "base/sysutils.h"
#include "dataset/data_set.h"
#include "dataset/field.h"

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

TField* TFieldDataLink::lookUpField() {
  const TDataSet* dataSet = DataSet();
  // The generation is checked first: while it holds, the remembered field still exists. A field
  // renamed since is looked up again.
  if (m_knownField && dataSet == m_knownDataSet &&
      dataSet->FieldsGeneration() == m_knownGeneration &&
      SameText(m_knownField->FieldName, m_fieldName)) {
    return m_knownField;
  }
  // A data field that does not exist is a design fault: FieldByName says so.
  m_knownField = dataSet->FieldByName(m_fieldName);
  m_knownDataSet = dataSet;
  m_knownGeneration = dataSet->FieldsGeneration();
  return m_knownField;
}

void TFieldDataLink::updateField() {
  TField* field = Active() && !m_fieldName.empty() ? lookUpField() : nullptr;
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
