#pragma once
// TBevel: a line or frame drawn on the form.

#include <string>

#include "ui/control.h"

class TBevel : public TGraphicControl {
 public:
  COMPONENT_CLASS(TBevel, TGraphicControl)
  explicit TBevel(TComponent* owner);

  std::string Shape = "bsBox";  // bsBox, bsFrame, bsTopLine, bsBottomLine, ...
  std::string Style = "bsLowered";

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
};
