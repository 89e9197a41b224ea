#pragma once
// TFloatField: a double-precision column, shown through DisplayFormat in the user's format.

#include "dataset/field.h"

class TFloatField : public TField {
 public:
  COMPONENT_CLASS(TFloatField, TField)
  explicit TFloatField(TComponent* owner = nullptr) : TField(owner, FieldType::Float) {}
};
