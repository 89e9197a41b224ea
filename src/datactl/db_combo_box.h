#pragma once
// TDBComboBox: a drop-down list over a field. It shows the field's display text; a user's pick
// stores the item at once through the field's SetText, then fires OnChange; text typed into a
// free-text list is pending until the link updates. Showing the field fires nothing.

#include "datactl/field_binding.h"
#include "ui/combo_box.h"

class TDBComboBox : public TComboBox {
 public:
  COMPONENT_CLASS(TDBComboBox, TComboBox)
  explicit TDBComboBox(TComponent* owner);

  TDataSource* DataSource() const { return m_binding.DataSource(); }
  void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
  const std::string& DataField() const { return m_binding.DataField(); }
  void SetDataField(const std::string& name) { m_binding.SetDataField(name); }
  TField* Field() const { return m_binding.Field(); }

  bool CanModify() const override { return !ReadOnly && m_binding.link.Edit(); }
  void UserPick(int index) override;
  void Change() override;
  void UserEdited() override { m_binding.link.Modified(); }
  void UpdateDataLink() override { m_binding.link.UpdateRecord(); }
  void AfterExit() override { m_binding.link.Reset(); }

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void Loaded() override;

 private:
  FieldBinding m_binding;
  bool m_picking = false;
};
