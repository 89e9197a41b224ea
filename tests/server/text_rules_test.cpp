/*
 * Sweeps all 256 one-byte strings through the blank, trim and compare helpers, then compares
 * chosen pairs of codes.
 */
#include "server/text_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ger::server::isBlank;
using ger::server::isBlankText;
using ger::server::sameCode;
using ger::server::trimBlanks;

// The server's emptiness is the desktop's: blanks are U+0001 to U+0020, nothing else.
TEST(TextRules, BlanksAreU0001ToU0020ForEveryByte) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    const bool blank = byte >= 0x01 && byte <= 0x20;
    // The explicit length makes byte 0 a one-character text rather than an empty one, and it must
    // not count as blank.
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(isBlankText(one), blank);
    EXPECT_EQ(isBlank(Variant(one)), blank);
    // With a space, " 01 " becomes "01"; with 'A', "A01A" stays whole.
    EXPECT_EQ(trimBlanks(one + "01" + one), blank ? "01" : one + "01" + one);
    EXPECT_EQ(sameCode(Variant(one), Variant()), blank);
  }
}

TEST(TextRules, CodesCompareBlankWithBlankAndTextWithTheSameText) {
  struct Case {
    Variant a, b;
    bool same;
  };
  // Comparing does not trim: "01 " and "01" are different codes, although a tab equals a space
  // because both are wholly blank.
  const Case cases[] = {
      {Variant(), Variant(" "), true},       {Variant("\t"), Variant(" "), true},
      {Variant("01"), Variant("01"), true},  {Variant("01"), Variant("1"), false},
      {Variant(" "), Variant("01"), false},  {Variant("01 "), Variant("01"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.a.toString() + "' with '" + c.b.toString() + "'");
    EXPECT_EQ(sameCode(c.a, c.b), c.same);
  }
}

}  // namespace
