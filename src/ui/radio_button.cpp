/*
 * Clicks and the space key both end in SetChecked, which clears the other buttons of the parent
 * before it calls Click, so a handler sees the finished state.
 */
#include "ui/radio_button.h"

#include "ui/design_reader_p.h"

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  m_hasCaption = true;
}

void TRadioButton::SetChecked(bool checked) {
  // Choosing the button that is already checked therefore fires no second Click.
  if (checked == m_checked) return;
  m_checked = checked;
  if (!checked) return;
  // One radio button per parent is checked.
  if (TWinControl* parent = Parent()) {
    for (TControl* c : parent->Controls()) {
      if (auto* other = dynamic_cast<TRadioButton*>(c); other && other != this) {
        // The flag is written directly, so the buttons being cleared do not run their own
        // SetChecked.
        other->m_checked = false;
      }
    }
  }
  Click();
}

void TRadioButton::UserClick() {
  if (CanFocus()) {
    SetFocus();
    // When the focus was not gained, the choice stays as it was.
    if (!Focused()) return;
  }
  SetChecked(true);
}

void TRadioButton::KeyPress(char& Key) {
  if (Key == ' ') SetChecked(true);
}

bool TRadioButton::SetDesignProperty(const std::string& name, const DesignValue& value) {
  // Loading sets only the flag, with no Click and no change to siblings.
  if (name == "Checked") m_checked = value.asBoolean();
  else if (name == "WordWrap") WordWrap = value.asBoolean();
  else if (name == "Alignment") {
    Alignment = design::Enum<TAlignment>(
        value, {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}}, "Alignment");
  } else {
    return TWinControl::SetDesignProperty(name, value);
  }
  return true;
}
