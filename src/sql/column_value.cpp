/*
 * Builds row values that carry their kind and a payload, and converts them from and to Variant.
 * Each factory sets the kind and the one member that kind uses, leaving the others at their
 * defaults.
 */
#include "sql/column_value.h"

namespace ger::sql {

ColumnValue ColumnValue::ofText(std::string_view text) {
  ColumnValue v;
  v.m_kind = VarType::String;
  // Stores a view, not a copy, so the characters must outlive this value.
  v.m_text = text;
  return v;
}

ColumnValue ColumnValue::ofInteger(std::int64_t value) {
  ColumnValue v;
  v.m_kind = VarType::Integer;
  v.m_integer = value;
  return v;
}

ColumnValue ColumnValue::ofFloat(double value) {
  ColumnValue v;
  v.m_kind = VarType::Float;
  v.m_number = value;
  return v;
}

ColumnValue ColumnValue::ofDateTime(TDateTime value) {
  ColumnValue v;
  v.m_kind = VarType::DateTime;
  // Dates share m_number with floats; only the kind tells them apart.
  v.m_number = value.Value;
  return v;
}

ColumnValue ColumnValue::ofBoolean(bool value) {
  ColumnValue v;
  v.m_kind = VarType::Boolean;
  v.m_integer = value ? 1 : 0;
  return v;
}

// Keeps the kind, so toVariant() gives back a value of the same kind.
ColumnValue ColumnValue::of(const Variant& value) {
  switch (value.type()) {
    case VarType::Null: return {};
    case VarType::String: return ofText(value.string());
    case VarType::Integer: return ofInteger(value.integer());
    case VarType::Float: return ofFloat(value.floating());
    case VarType::DateTime: return ofDateTime(value.dateTime());
    case VarType::Boolean: return ofBoolean(value.boolean());
  }
  return {};
}

Variant ColumnValue::toVariant() const {
  switch (m_kind) {
    case VarType::Null: return Variant();
    // Here the text is copied, so the Variant stays valid after the row buffer is gone.
    case VarType::String: return Variant(std::string(m_text));
    case VarType::Integer: return Variant(m_integer);
    case VarType::Float: return Variant(m_number);
    case VarType::DateTime: return Variant(dateTime());
    case VarType::Boolean: return Variant(boolean());
  }
  return Variant();
}

}  // namespace ger::sql
