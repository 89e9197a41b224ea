#pragma once
// TRadioButton. Checking one unchecks the other radio buttons of the same parent; becoming
// checked, by the user or by code, fires OnClick.

#include "ui/win_control.h"

class TRadioButton : public TWinControl {
 public:
  COMPONENT_CLASS(TRadioButton, TWinControl)
  explicit TRadioButton(TComponent* owner);

  bool Checked() const { return m_checked; }
  virtual void SetChecked(bool checked);

  TAlignment Alignment = taRightJustify;
  bool WordWrap = false;

  void UserClick() override;
  void KeyPress(char& Key) override;
  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 private:
  bool m_checked = false;
};
