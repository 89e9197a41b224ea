#pragma once
// TRadioGroup: a captioned group of exclusive items. OnChange runs on every change of
// ItemIndex (by the user or by code); OnClick only on a user's pick.

#include "base/strings.h"
#include "ui/win_control.h"

class TRadioGroup : public TWinControl {
 public:
  COMPONENT_CLASS(TRadioGroup, TWinControl)
  explicit TRadioGroup(TComponent* owner);

  TStrings Items;
  int Columns = 1;
  TNotifyEvent OnChange;

  int ItemIndex() const { return m_itemIndex; }
  // -1 clears the choice. Throws EInvalidOperation for an index outside the items.
  virtual void SetItemIndex(int index);

  // The user picks an item (a click on it, or an arrow key): sets it, then OnClick.
  virtual void UserPick(int index);
  // Runs OnChange.
  virtual void Change();

  void KeyDown(WORD& Key, TShiftState Shift) override;
  bool WantsArrows() const override { return true; }
  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 protected:
  void setItemIndexSilently(int index) { m_itemIndex = index; }

 private:
  int m_itemIndex = -1;
};
