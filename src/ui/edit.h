#pragma once
// TEdit: the plain one-line text input.

#include "ui/custom_edit.h"

class TEdit : public TCustomEdit {
 public:
  COMPONENT_CLASS(TEdit, TCustomEdit)
  using TCustomEdit::TCustomEdit;
};
