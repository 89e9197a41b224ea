#pragma once
// TGroupBox: a captioned frame around other controls.

#include "ui/win_control.h"

class TGroupBox : public TWinControl {
 public:
  COMPONENT_CLASS(TGroupBox, TWinControl)
  explicit TGroupBox(TComponent* owner);
};
