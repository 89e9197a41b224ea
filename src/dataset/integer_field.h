/*
 * Two column types that differ by class alone: TSmallintField is built through TIntegerField's
 * constructor, so it too carries FieldType::Integer.
 */
#pragma once
// TIntegerField and TSmallintField: whole-number columns.

#include "dataset/field.h"

class TIntegerField : public TField {
 public:
  COMPONENT_CLASS(TIntegerField, TField)
  explicit TIntegerField(TComponent* owner = nullptr) : TField(owner, FieldType::Integer) {}
};

class TSmallintField : public TIntegerField {
 public:
  COMPONENT_CLASS(TSmallintField, TIntegerField)
  explicit TSmallintField(TComponent* owner = nullptr) : TIntegerField(owner) {}
};
