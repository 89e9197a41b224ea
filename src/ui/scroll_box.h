/*
 * Declares a container that by default has a single border and starts unscrolled, with one stored
 * position for each direction.
 */
#pragma once
// TScrollBox: a container that scrolls its children.

#include "ui/panel.h"

class TScrollBox : public TWinControl {
 public:
  COMPONENT_CLASS(TScrollBox, TWinControl)
  explicit TScrollBox(TComponent* owner);

  TBorderStyle BorderStyle = bsSingle;
  int HorzScrollPosition = 0;
  int VertScrollPosition = 0;

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
};
