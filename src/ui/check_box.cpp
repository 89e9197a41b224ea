/*
 * Keeps a two- or three-state value and routes changes by click, space bar or code through
 * SetState, which fires Click. Design loading writes the state directly instead.
 */
#include "ui/check_box.h"

#include "ui/design_reader_p.h"

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  m_hasCaption = true;
}

void TCheckBox::SetState(TCheckBoxState state) {
  if (state == m_state) return;
  // Stored before Click, so handlers read the new state, and a handler that sets the same state
  // again stops at the test above.
  m_state = state;
  Click();
}

void TCheckBox::UserToggle() {
  switch (m_state) {
    case cbUnchecked: SetState(cbChecked); break;
    case cbChecked: SetState(AllowGrayed ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

void TCheckBox::UserClick() {
  TForm* form = ParentForm();
  if (form && CanFocus()) {
    SetFocus();
    // If the focus did not arrive here, the click is dropped and the state stays as it was.
    if (!Focused()) return;
  }
  UserToggle();
}

void TCheckBox::KeyPress(char& Key) {
  if (Key == ' ') UserToggle();
}

bool TCheckBox::SetDesignProperty(const std::string& name, const DesignValue& value) {
  // Design values are applied without the click a change by code fires.
  if (name == "Checked") m_state = value.asBoolean() ? cbChecked : cbUnchecked;
  else if (name == "State") {
    m_state = design::Enum<TCheckBoxState>(
        value, {{"cbUnchecked", cbUnchecked}, {"cbChecked", cbChecked}, {"cbGrayed", cbGrayed}},
        "State");
  } else if (name == "AllowGrayed") AllowGrayed = value.asBoolean();
  else if (name == "WordWrap") WordWrap = value.asBoolean();
  else if (name == "Alignment") {
    Alignment = design::Enum<TAlignment>(
        value, {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}}, "Alignment");
  } else {
    return TWinControl::SetDesignProperty(name, value);
  }
  return true;
}
