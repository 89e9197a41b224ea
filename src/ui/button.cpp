/*
 * Turns a click or the space bar into the button's click handling and then hands its modal result
 * to the form that holds it.
 */
#include "ui/button.h"

#include "ui/design_reader_p.h"
#include "ui/form.h"

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  m_hasCaption = true;
}

void TButton::Click() {
  TWinControl::Click();
  // Read after the click handlers, so a handler can still change ModalResult; one that throws
  // leaves the form's result untouched.
  if (ModalResult != 0) {
    if (TForm* form = ParentForm()) form->SetModalResult(ModalResult);
  }
}

void TButton::KeyPress(char& Key) {
  if (Key == ' ') Click();
}

bool TButton::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Default") Default = value.asBoolean();
  else if (name == "Cancel") Cancel = value.asBoolean();
  else if (name == "ModalResult") {
    // The design may give a number or a name: 6 and mrYes both store 6.
    if (value.kind == DesignValue::Kind::Integer) {
      ModalResult = design::Int(value);
    } else {
      ModalResult = design::Enum<int>(value, {{"mrNone", 0}, {"mrOk", 1}, {"mrCancel", 2},
                                              {"mrAbort", 3}, {"mrRetry", 4}, {"mrIgnore", 5},
                                              {"mrYes", 6}, {"mrNo", 7}, {"mrAll", 8}},
                                      "ModalResult");
    }
  } else {
    return TWinControl::SetDesignProperty(name, value);
  }
  return true;
}
