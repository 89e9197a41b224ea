/*
 * Turns script words and database variants into one tagged value type, prints it for failure lines
 * and compares two of them. parseValue builds a value from a token, fromVariant from a Variant,
 * and valuesMatch decides whether the second satisfies the first. The comparison is driven by the
 * expected value's kind, so its two arguments are not interchangeable.
 */
#include "script/script_value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/date_time.h"
#include "base/sysutils.h"
#include "base/variant.h"
#include "script/script_syntax_error.h"
#include "script/script_tokenizer.h"

namespace ger::script {

namespace {

// A whole text read as a number with a decimal point, or nothing.
std::optional<double> strictNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  // Turns away .5 and also the bare words inf and nan, which from_chars would accept as numbers;
  // parseValue can then treat those words as identifiers.
  if (!(first == '-' || (first >= '0' && first <= '9'))) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: 12abc stops at the a and is no number.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A control's text read as a number: a decimal point, or a single decimal comma as the
// register's displays write it.
std::optional<double> textNumber(std::string text) {
  // 1234,5 becomes 1234.5. With a point as well (1.234,5) or with two commas the text stays as it
  // is, and strictNumber then rejects it.
  if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos) {
    std::replace(text.begin(), text.end(), ',', '.');
  }
  return strictNumber(text);
}

bool sameNumber(double a, double b) {
  // The tolerance is relative, with a floor of 1 for the scale: values near zero may differ by
  // 1e-9, values near 1000000 by about 0.001. This lets 0.1 + 0.2 match 0.3.
  const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= 1e-9 * scale;
}

bool isIdentifier(const std::string& word) {
  // The cast matters because isalpha is undefined for negative char values, which accented bytes
  // can be.
  if (word.empty() || !(std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_')) {
    return false;
  }
  return std::all_of(word.begin(), word.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

ScriptValue ScriptValue::string(std::string text) {
  ScriptValue v;
  v.kind = Kind::String;
  v.text = std::move(text);
  return v;
}

ScriptValue ScriptValue::numberValue(double number) {
  ScriptValue v;
  v.kind = Kind::Number;
  v.number = number;
  return v;
}

ScriptValue ScriptValue::booleanValue(bool value) {
  ScriptValue v;
  v.kind = Kind::Boolean;
  v.boolean = value;
  return v;
}

ScriptValue ScriptValue::colorValue(TColor color) {
  ScriptValue v;
  v.kind = Kind::Color;
  v.color = color;
  return v;
}

ScriptValue ScriptValue::name(std::string text) {
  ScriptValue v;
  v.kind = Kind::Name;
  v.text = std::move(text);
  return v;
}

std::string ScriptValue::describe() const {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::String: {
      std::string out = "\"";
      for (char c : text) {
        // Escapes the same two characters that tokenizeLine unescapes, so a printed text can be
        // pasted back into a script.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
      }
      return out + "\"";
    }
    case Kind::Number: {
      char buffer[64];
      // Fifteen significant digits hide binary rounding noise (0.1 prints as 0.1), and %g drops
      // trailing zeros, so 5.0 prints as 5.
      std::snprintf(buffer, sizeof buffer, "%.15g", number);
      return buffer;
    }
    case Kind::Boolean:
      return boolean ? "true" : "false";
    case Kind::Color:
      return ColorToIdent(color);
    case Kind::Name:
      return text;
  }
  return {};
}

ScriptValue parseValue(const Token& token) {
  // Must come first: a quoted "5", "true" or "null" stays a text and never reaches the keyword and
  // number tests below.
  if (token.quoted) return ScriptValue::string(token.text);
  const std::string& word = token.text;
  if (word == "null") return ScriptValue::null();
  if (word == "true") return ScriptValue::booleanValue(true);
  if (word == "false") return ScriptValue::booleanValue(false);
  if (auto number = strictNumber(word)) return ScriptValue::numberValue(*number);
  // Has to precede the identifier test, otherwise a misspelt colour would pass as a name and only
  // show up as a failed match. The word cl alone is still an identifier.
  if (word.size() > 2 && word.compare(0, 2, "cl") == 0) {
    if (auto color = IdentToColor(word)) return ScriptValue::colorValue(*color);
    throw ScriptSyntaxError("cor desconhecida: " + word);
  }
  if (isIdentifier(word)) return ScriptValue::name(word);
  throw ScriptSyntaxError("valor inválido: " + word +
                          " (escreva um \"texto\", um número, true, false, null ou uma cor)");
}

bool valuesMatch(const ScriptValue& expected, const ScriptValue& actual) {
  using Kind = ScriptValue::Kind;
  switch (expected.kind) {
    case Kind::Null:
      return actual.kind == Kind::Null;
    case Kind::Number:
      if (actual.kind == Kind::Number) return sameNumber(expected.number, actual.number);
      // Expected 5 accepts the text 5,0, but an empty text is no number and so does not match 0.
      if (actual.kind == Kind::String) {
        auto number = textNumber(actual.text);
        return number && sameNumber(expected.number, *number);
      }
      return false;
    case Kind::String:
      if (actual.kind == Kind::String) return expected.text == actual.text;
      // Expected "01" matches the number 1, though it would not match the text 1, since two texts
      // compare exactly.
      if (actual.kind == Kind::Number) {
        auto number = textNumber(expected.text);
        return number && sameNumber(*number, actual.number);
      }
      return false;
    case Kind::Boolean:
      return actual.kind == Kind::Boolean && actual.boolean == expected.boolean;
    case Kind::Color:
      return actual.kind == Kind::Color && actual.color == expected.color;
    case Kind::Name:
      // A bare word also matches a text, ignoring case: abc accepts ABC, whereas the quoted "abc"
      // does not.
      return (actual.kind == Kind::Name || actual.kind == Kind::String) &&
             SameText(expected.text, actual.text);
  }
  return false;
}

ScriptValue fromVariant(const Variant& value) {
  switch (value.type()) {
    case VarType::Null:
      return ScriptValue::null();
    case VarType::String:
      return ScriptValue::string(value.string());
    case VarType::Integer:
      return ScriptValue::numberValue(static_cast<double>(value.integer()));
    case VarType::Float:
      return ScriptValue::numberValue(value.floating());
    case VarType::DateTime:
      // Dates become String values, so an expected date has to be written as a quoted text equal
      // to the ISO form character for character.
      return ScriptValue::string(DateTimeToIso(value.dateTime()));
    case VarType::Boolean:
      return ScriptValue::booleanValue(value.boolean());
  }
  return ScriptValue::null();
}

}  // namespace ger::script
