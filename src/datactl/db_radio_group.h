#pragma once
// TDBRadioGroup: a radio group over a field. Item i stands for Values[i] (the item's own text
// when Values is empty). Showing the field selects the matching item (none for no match) and
// fires OnChange when the choice changes; a user's pick stores at once through the field's
// SetText, then fires OnChange and OnClick.

#include "base/strings.h"
#include "datactl/field_binding.h"
#include "ui/radio_group.h"

class TDBRadioGroup : public TRadioGroup {
 public:
  COMPONENT_CLASS(TDBRadioGroup, TRadioGroup)
  explicit TDBRadioGroup(TComponent* owner);

  TDataSource* DataSource() const { return m_binding.DataSource(); }
  void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
  const std::string& DataField() const { return m_binding.DataField(); }
  void SetDataField(const std::string& name) { m_binding.SetDataField(name); }
  TField* Field() const { return m_binding.Field(); }

  TStrings Values;
  bool ReadOnly = false;
  // The value item `index` stands for ("" for -1).
  const std::string& ItemValue(int index) const;

  void UserPick(int index) override;
  void Change() override;
  void UpdateDataLink() override { m_binding.link.UpdateRecord(); }
  void AfterExit() override { m_binding.link.Reset(); }

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void Loaded() override;

 private:
  void showField();

  FieldBinding m_binding;
  bool m_picking = false;
};
