#pragma once
// TMaskEdit: a one-line input shaped by its EditMask (the masking lives in TCustomEdit).

#include "ui/custom_edit.h"

class TMaskEdit : public TCustomEdit {
 public:
  COMPONENT_CLASS(TMaskEdit, TCustomEdit)
  using TCustomEdit::TCustomEdit;
};
