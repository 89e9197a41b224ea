#pragma once
// Variant: the value of one field of one record, as data sets hold it and packets carry it.

#include <compare>
#include <cstdint>
#include <string>
#include <variant>

// A date and time as the platform counts it: days since 1899-12-30, the fraction is the time.
struct TDateTime {
  double Value = 0.0;
  auto operator<=>(const TDateTime&) const = default;
};

// Civil date and time <-> TDateTime. Throws EConvertError on an impossible date.
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second);

// "YYYY-MM-DDTHH:MM:SS", the form packets carry. Parsing throws EConvertError on anything else
// (a date alone, "YYYY-MM-DD", is accepted too).
std::string DateTimeToIso(TDateTime value);
TDateTime IsoToDateTime(const std::string& text);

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
