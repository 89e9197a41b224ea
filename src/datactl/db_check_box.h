#pragma once
// TDBCheckBox: a check box over a flag field. Checked exactly when the field holds
// ValueChecked (null and anything else leave it unchecked); showing the field fires OnClick
// when the checked state changes. A user's toggle is taken only while the data set is in edit
// or insert or can auto-edit; the flag reaches the field when the link updates (leaving the
// box, or the data set posting).

#include <string>

#include "datactl/field_binding.h"
#include "ui/check_box.h"

class TDBCheckBox : public TCheckBox {
 public:
  COMPONENT_CLASS(TDBCheckBox, TCheckBox)
  explicit TDBCheckBox(TComponent* owner);

  TDataSource* DataSource() const { return m_binding.DataSource(); }
  void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
  const std::string& DataField() const { return m_binding.DataField(); }
  void SetDataField(const std::string& name) { m_binding.SetDataField(name); }
  TField* Field() const { return m_binding.Field(); }

  std::string ValueChecked = "True";
  std::string ValueUnchecked = "False";
  bool ReadOnly = false;

  void Click() override;
  void UserToggle() override;
  void UpdateDataLink() override { m_binding.link.UpdateRecord(); }
  void AfterExit() override { m_binding.link.Reset(); }

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void Loaded() override;

 private:
  void showField();
  void writeField();

  FieldBinding m_binding;
  bool m_showing = false;
};
