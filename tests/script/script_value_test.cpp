/*
 * Checks the value type that script literals turn into: when two values match, how a value prints,
 * and how a stored variant converts. In the matching table the expected side is script text run
 * through the tokenizer and parser, while the actual side is built directly, so a parsing error
 * shows up as a wrong match. The tests share no state.
 */
#include "script/script_value.h"

#include <gtest/gtest.h>

#include "base/variant.h"
#include "script/script_syntax_error.h"
#include "script/script_tokenizer.h"

namespace ger::script {
namespace {

// Parses only the first token, so an expected text must form a single token.
ScriptValue value(const char* word) { return parseValue(tokenizeLine(word).at(0)); }

TEST(ScriptValue, MatchesByKindWithNumbersByValue) {
  struct Case {
    const char* expected;
    ScriptValue actual;
    bool matches;
  };
  // A numeric literal matches text that reads as the same number, with a comma or a point for the
  // decimals: 5 matches "5,00" but not "5x". Null differs from empty text, and a boolean from its
  // spelling.
  const Case cases[] = {
      {"5", ScriptValue::numberValue(5.0), true},
      {"5.0", ScriptValue::numberValue(5), true},
      {"5", ScriptValue::numberValue(5.01), false},
      {"5", ScriptValue::string("5,00"), true},
      {"5.5", ScriptValue::string("5.5"), true},
      {"5", ScriptValue::string("5x"), false},
      {"\"5\"", ScriptValue::numberValue(5), true},
      {"\"abc\"", ScriptValue::numberValue(5), false},
      {"\"ICMS\"", ScriptValue::string("ICMS"), true},
      {"\"ICMS\"", ScriptValue::string("icms"), false},
      {"\"\"", ScriptValue::string(""), true},
      {"\"\"", ScriptValue::null(), false},
      {"null", ScriptValue::null(), true},
      {"null", ScriptValue::string(""), false},
      {"true", ScriptValue::booleanValue(true), true},
      {"true", ScriptValue::booleanValue(false), false},
      {"false", ScriptValue::string("false"), false},
      {"clWindow", ScriptValue::colorValue(clWindow), true},
      {"clWindow", ScriptValue::colorValue(clBtnFace), false},
      {"cbsEllipsis", ScriptValue::name("cbsEllipsis"), true},
      {"cbsEllipsis", ScriptValue::name("cbsAuto"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.expected) + " vs " + c.actual.describe());
    EXPECT_EQ(valuesMatch(value(c.expected), c.actual), c.matches);
  }
}

TEST(ScriptValue, DescribesValuesAsScriptsWriteThem) {
  // Besides the outer quotes, the output gains a backslash before each inner quote and before the
  // backslash itself.
  EXPECT_EQ(ScriptValue::string("a \"b\" \\").describe(), "\"a \\\"b\\\" \\\\\"");
  EXPECT_EQ(ScriptValue::numberValue(5.0).describe(), "5");
  EXPECT_EQ(ScriptValue::numberValue(-2.25).describe(), "-2.25");
  EXPECT_EQ(ScriptValue::booleanValue(false).describe(), "false");
  EXPECT_EQ(ScriptValue::null().describe(), "null");
  EXPECT_EQ(ScriptValue::colorValue(clInfoBk).describe(), "clInfoBk");
}

TEST(ScriptValue, ConvertsStoredValues) {
  EXPECT_EQ(fromVariant(Variant()).kind, ScriptValue::Kind::Null);
  EXPECT_TRUE(valuesMatch(ScriptValue::numberValue(7), fromVariant(Variant(7))));
  EXPECT_TRUE(valuesMatch(ScriptValue::numberValue(7), fromVariant(Variant(7.0))));
  EXPECT_TRUE(valuesMatch(ScriptValue::string("S"), fromVariant(Variant("S"))));
}

}  // namespace
}  // namespace ger::script
