/*
 * Tracks the chosen index in a list of strings. Arrow keys go through UserPick, which sets the
 * index, and with it runs Change, before it calls Click.
 */
#include "ui/radio_group.h"

#include "base/exceptions.h"
#include "ui/design_reader_p.h"

TRadioGroup::TRadioGroup(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  m_hasCaption = true;
}

void TRadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= Items.Count()) {
    throw EInvalidOperation("O grupo '" + Name + "' não tem o item " + std::to_string(index) +
                            "; ele tem " + std::to_string(Items.Count()) + " itens.");
  }
  if (index == m_itemIndex) return;
  m_itemIndex = index;
  Change();
}

void TRadioGroup::UserPick(int index) {
  // Picking the current item again skips Change but still calls Click.
  SetItemIndex(index);
  Click();
}

void TRadioGroup::Change() {
  if (OnChange) OnChange(this);
}

void TRadioGroup::KeyDown(WORD& Key, TShiftState) {
  const int count = Items.Count();
  if (count == 0) return;
  // The choice does not wrap, and the key is consumed at both ends too. From -1, Down picks item 0
  // and Up picks nothing.
  if (Key == VK_UP || Key == VK_LEFT) {
    if (m_itemIndex > 0) UserPick(m_itemIndex - 1);
    Key = 0;
  } else if (Key == VK_DOWN || Key == VK_RIGHT) {
    if (m_itemIndex < count - 1) UserPick(m_itemIndex + 1);
    Key = 0;
  }
}

bool TRadioGroup::SetDesignProperty(const std::string& name, const DesignValue& value) {
  // ItemIndex is stored unchecked, so it may be read before the items.
  if (name == "Items.Strings") Items.Assign(value.asStrings());
  else if (name == "ItemIndex") m_itemIndex = design::Int(value);
  else if (name == "Columns") Columns = design::Int(value);
  else return TWinControl::SetDesignProperty(name, value);
  return true;
}
