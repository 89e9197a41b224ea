#pragma once
// TFieldDataLink: the link of a control bound to one field (DataField). It tracks the field,
// whether the control holds text not yet written (Modified), and calls back the control.

#include <functional>
#include <string>

#include "dataset/data_link.h"

class TFieldDataLink : public TDataLink {
 public:
  const std::string& FieldName() const { return m_fieldName; }
  void SetFieldName(const std::string& fieldName);
  // The bound field while the link is active, else nullptr.
  TField* Field() const { return m_field; }

  // The control may write: a field that is not read-only, of a data set that is open.
  bool CanModify() const;
  bool Edit() override;

  // The control's text changed (typed or set by code): it must be written on update.
  void Modified() { m_modified = true; }
  bool IsModified() const { return m_modified; }
  // Drops the pending text: the control shows the field again.
  void Reset() { RecordChanged(nullptr); }

  // The control must show the field's text again (its pending text is dropped).
  std::function<void()> OnDataChange;
  // The control must write its pending text into the field.
  std::function<void()> OnUpdateData;
  std::function<void()> OnEditingChange;
  std::function<void()> OnActiveChange;

 protected:
  void ActiveChanged() override;
  void EditingChanged() override;
  void RecordChanged(TField* field) override;
  void LayoutChanged() override;
  void Forget() override {
    m_field = nullptr;
    m_modified = false;
  }
  void UpdateData() override;

 private:
  void updateField();
  // The data set's field of the link's name (FieldByName), remembered across a close and
  // reopen over the same fields.
  TField* lookUpField();

  std::string m_fieldName;
  TField* m_field = nullptr;
  bool m_modified = false;
  // The last field looked up, valid while its data set's fields are those of the generation.
  TField* m_knownField = nullptr;
  const TDataSet* m_knownDataSet = nullptr;
  unsigned long m_knownGeneration = 0;
};
