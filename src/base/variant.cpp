/*
 * Checked getters and loose conversions for a value that is null or holds one of five types. The
 * type is read from the index of the underlying variant, so the VarType enumerators and the
 * variant's alternatives must stay in the same order. The getters throw when another type is held;
 * the conversions look at the type first and then call the matching getter. Texts become numbers,
 * and fractions become text, through the charconv functions, which ignore the locale.
 */
#include "base/variant.h"

#include <charconv>
#include <cmath>

#include "base/exceptions.h"

namespace {

std::string formatNumber(double value) {
  // Whole values print without exponent or fraction: 1500.0 gives "1500", while 2.5 goes on to the
  // shortest text that reads back the same. The finite test and the 1e15 bound keep the cast
  // within the range of long long.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

const std::string& Variant::string() const {
  if (auto* v = std::get_if<std::string>(&m_value)) return *v;
  throw EConvertError("O valor não é um texto.");
}

std::int64_t Variant::integer() const {
  if (auto* v = std::get_if<std::int64_t>(&m_value)) return *v;
  throw EConvertError("O valor não é um número inteiro.");
}

double Variant::floating() const {
  if (auto* v = std::get_if<double>(&m_value)) return *v;
  throw EConvertError("O valor não é um número.");
}

TDateTime Variant::dateTime() const {
  if (auto* v = std::get_if<TDateTime>(&m_value)) return *v;
  throw EConvertError("O valor não é uma data.");
}

bool Variant::boolean() const {
  if (auto* v = std::get_if<bool>(&m_value)) return *v;
  throw EConvertError("O valor não é um booleano.");
}

std::string Variant::toString() const {
  switch (type()) {
    case VarType::Null: return {};
    case VarType::String: return string();
    case VarType::Integer: return std::to_string(integer());
    case VarType::Float: return formatNumber(floating());
    case VarType::DateTime: return DateTimeToIso(dateTime());
    case VarType::Boolean: return boolean() ? "True" : "False";
  }
  return {};
}

double Variant::toDouble() const {
  switch (type()) {
    case VarType::Null: return 0.0;
    case VarType::Integer: return static_cast<double>(integer());
    case VarType::Float: return floating();
    case VarType::DateTime: return dateTime().Value;
    case VarType::Boolean: return boolean() ? 1.0 : 0.0;
    case VarType::String: {
      const std::string& s = string();
      double out = 0;
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
      // The whole text must be consumed: "12x" stops at the x and throws, and so does an empty
      // text.
      if (ec != std::errc() || end != s.data() + s.size()) {
        throw EConvertError("'" + s + "' não é um número válido.");
      }
      return out;
    }
  }
  return 0.0;
}

std::int64_t Variant::toInt() const {
  if (type() == VarType::Integer) return integer();
  // A text is parsed as an integer, so "2.5" throws here although a floating 2.5 is accepted
  // below.
  if (type() == VarType::String) {
    const std::string& s = string();
    std::int64_t out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || end != s.data() + s.size()) {
      throw EConvertError("'" + s + "' não é um número inteiro válido.");
    }
    return out;
  }
  // llround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<std::int64_t>(std::llround(toDouble()));
}

bool Variant::operator==(const Variant& other) const {
  const bool numeric = (type() == VarType::Integer || type() == VarType::Float) &&
                       (other.type() == VarType::Integer || other.type() == VarType::Float);
  // Only a mixed pair goes through double; two integers are compared exactly as integers below.
  if (numeric && type() != other.type()) return toDouble() == other.toDouble();
  return m_value == other.m_value;
}
