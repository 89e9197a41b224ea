#pragma once
// TButton: a push button; a click takes the focus (running the exit chain), then OnClick.

#include "ui/win_control.h"

using TModalResult = int;

class TButton : public TWinControl {
 public:
  COMPONENT_CLASS(TButton, TWinControl)
  explicit TButton(TComponent* owner);

  bool Default = false;
  bool Cancel = false;
  TModalResult ModalResult = 0;

  // OnClick, then the modal result goes to the form.
  void Click() override;
  void KeyPress(char& Key) override;
  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
};
