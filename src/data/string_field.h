#pragma once
// TStringField: a text column of at most Size characters.

#include "data/field.h"

class TStringField : public TField {
 public:
  COMPONENT_CLASS(TStringField, TField)
  explicit TStringField(TComponent* owner = nullptr) : TField(owner, FieldType::String) {
    Size = 20;
  }
};
