#pragma once
// TCheckBox. Changing the checked state, by the user or by code, fires OnClick, as the
// platform does; callers that mirror a stored value detach OnClick around the change.

#include "ui/win_control.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
 public:
  COMPONENT_CLASS(TCheckBox, TWinControl)
  explicit TCheckBox(TComponent* owner);

  bool Checked() const { return m_state == cbChecked; }
  void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return m_state; }
  // Fires Click() when the state changes.
  virtual void SetState(TCheckBoxState state);

  bool AllowGrayed = false;
  TAlignment Alignment = taRightJustify;
  bool WordWrap = false;

  // The user's click or Space: unchecked → checked (→ grayed when allowed) → unchecked.
  virtual void UserToggle();
  void UserClick() override;
  void KeyPress(char& Key) override;

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 protected:
  // Changes the state without firing anything (a data link showing its field decides itself).
  void setStateSilently(TCheckBoxState state) { m_state = state; }

 private:
  TCheckBoxState m_state = cbUnchecked;
};
