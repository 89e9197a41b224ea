#pragma once
// One value of a row as a query reads it, without copying: its kind, decided by the typing
// rules of its column exactly as query() would type it as a Variant, and its payload. A text
// points into the driver's row buffer (or into the Variant it views) and is valid only while
// the row is being visited.

#include <cstdint>
#include <string_view>

#include "base/variant.h"

namespace ger::sql {

class ColumnValue {
 public:
  ColumnValue() = default;  // null
  static ColumnValue ofText(std::string_view text);
  static ColumnValue ofInteger(std::int64_t value);
  static ColumnValue ofFloat(double value);
  static ColumnValue ofDateTime(TDateTime value);
  static ColumnValue ofBoolean(bool value);
  // A view of `value`; a text is not copied, so the variant must outlive the view.
  static ColumnValue of(const Variant& value);

  VarType kind() const { return m_kind; }
  bool isNull() const { return m_kind == VarType::Null; }
  // The payload of the value's kind; another kind's accessor gives an empty text or zero.
  std::string_view text() const { return m_text; }
  std::int64_t integer() const { return m_integer; }
  double floating() const { return m_number; }
  TDateTime dateTime() const { return TDateTime{m_number}; }
  bool boolean() const { return m_integer != 0; }

  // The value as query() gives it (the text copied).
  Variant toVariant() const;

 private:
  VarType m_kind = VarType::Null;
  std::string_view m_text;
  std::int64_t m_integer = 0;  // Integer, Boolean
  double m_number = 0.0;       // Float, DateTime (days)
};

}  // namespace ger::sql
