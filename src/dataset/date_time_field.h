#pragma once
// TDateTimeField: a date with a time of day, shown as dd/mm/yyyy (and the time when it has one).

#include "dataset/field.h"

class TDateTimeField : public TField {
 public:
  COMPONENT_CLASS(TDateTimeField, TField)
  explicit TDateTimeField(TComponent* owner = nullptr) : TField(owner, FieldType::DateTime) {}
};
