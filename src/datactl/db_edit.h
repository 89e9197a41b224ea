#pragma once
// TDBEdit: a one-line edit of its field's text (the field's edit mask applies).

#include "datactl/edit_field_sync.h"
#include "datactl/field_binding.h"
#include "ui/custom_edit.h"

class TDBEdit : public TCustomEdit {
 public:
  COMPONENT_CLASS(TDBEdit, TCustomEdit)
  explicit TDBEdit(TComponent* owner);

  TDataSource* DataSource() const { return m_binding.DataSource(); }
  void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
  const std::string& DataField() const { return m_binding.DataField(); }
  void SetDataField(const std::string& name) { m_binding.SetDataField(name); }
  TField* Field() const { return m_binding.Field(); }

  bool CanModify() const override { return m_sync.canModify(ReadOnly); }
  void Change() override;
  void UpdateDataLink() override { m_binding.link.UpdateRecord(); }
  void AfterExit() override { m_binding.link.Reset(); }

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void Loaded() override;

 protected:
  // The edit's own mask, kept while its field has no EditMask (a field's mask takes over).
  void SetOwnEditMask(const std::string& mask);

 private:
  FieldBinding m_binding;
  EditFieldSync m_sync;
};
