#pragma once
// Variant: the value of one field of one record, as data sets hold it and packets carry it.

#include <compare>
#include <cstdint>
#include <string>
#include <variant>

#include "base/date_time.h"

enum class VarType { Null, String, Integer, Float, DateTime, Boolean };

class Variant {
 public:
  Variant() = default;
  Variant(std::nullptr_t) {}
  Variant(std::string value) : m_value(std::move(value)) {}
  Variant(const char* value) : m_value(std::string(value)) {}
  Variant(int value) : m_value(static_cast<std::int64_t>(value)) {}
  Variant(std::int64_t value) : m_value(value) {}
  Variant(double value) : m_value(value) {}
  Variant(TDateTime value) : m_value(value) {}
  Variant(bool value) : m_value(value) {}

  VarType type() const { return static_cast<VarType>(m_value.index()); }
  bool isNull() const { return type() == VarType::Null; }

  // Typed access; the caller checks type() first (a wrong type throws EConvertError).
  const std::string& string() const;
  std::int64_t integer() const;
  double floating() const;
  TDateTime dateTime() const;
  bool boolean() const;

  // Conversions used by fields and codecs: numbers widen, strings are parsed with a dot as
  // decimal separator (no locale); a null gives the empty text / zero.
  std::string toString() const;
  double toDouble() const;
  std::int64_t toInt() const;

  // Same type and value (an integer and a float of the same value are equal too).
  bool operator==(const Variant& other) const;

 private:
  std::variant<std::monostate, std::string, std::int64_t, double, TDateTime, bool> m_value;
};
