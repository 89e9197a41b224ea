#pragma once
// ScriptValue: a value a script expects, or the value the driver read from a control, a field,
// a dialog or the database, with the comparison the expectations use.

#include <string>

#include "ui/graphics.h"

class Variant;

namespace ger::script {

struct Token;

struct ScriptValue {
  enum class Kind { Null, String, Number, Boolean, Color, Name };
  Kind kind = Kind::Null;
  std::string text;  // String, Name
  double number = 0;
  bool boolean = false;
  TColor color = 0;

  static ScriptValue null() { return {}; }
  static ScriptValue string(std::string text);
  static ScriptValue numberValue(double number);
  static ScriptValue booleanValue(bool value);
  static ScriptValue colorValue(TColor color);
  // An enumerated value written as an identifier (cbsEllipsis).
  static ScriptValue name(std::string text);

  // How failure lines show the value: "text" with escapes, 5, 5.5, true, null, clWindow.
  std::string describe() const;
};

// Reads a value word: "text", a number (5, -2, 5.25), true, false, null, a colour name
// (clWindow) or another identifier. Throws ScriptSyntaxError for an unknown colour name or a
// word that is none of these.
ScriptValue parseValue(const Token& token);

// Whether an actual value satisfies an expected one. Numbers compare by value (5 equals 5.0),
// also against a text that holds a number (decimal point or comma); texts compare exactly;
// identifiers without regard to case.
bool valuesMatch(const ScriptValue& expected, const ScriptValue& actual);

// A field's or a query's value as the driver compares it (dates as ISO text).
ScriptValue fromVariant(const Variant& value);

}  // namespace ger::script
