#pragma once
// TStringField: a text column of at most Size characters.

#include "dataset/field.h"

class TStringField : public TField {
 public:
  COMPONENT_CLASS(TStringField, TField)
  explicit TStringField(TComponent* owner = nullptr) : TField(owner, FieldType::String) {
    Size = 20;
  }
};
