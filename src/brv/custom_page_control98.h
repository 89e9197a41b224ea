#pragma once
// TCustomPageControl98: the suite's page control. SetActivePage changes the page without
// firing OnChanging or OnChange, so callers run their own change handling right after.

#include "ui/page_control.h"

class TCustomPageControl98 : public TPageControl {
 public:
  COMPONENT_CLASS(TCustomPageControl98, TPageControl)
  using TPageControl::TPageControl;
};
