#pragma once
// TButtonFlat: the flat tool-bar button of the suite's forms. Like every speed button it never
// takes the focus, so pressing it leaves the focused control (and its pending text) alone.

#include "ui/speed_button.h"

class TButtonFlat : public TSpeedButton {
 public:
  COMPONENT_CLASS(TButtonFlat, TSpeedButton)
  explicit TButtonFlat(TComponent* owner) : TSpeedButton(owner) { Flat = true; }
};
