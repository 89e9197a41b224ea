// Decoding UTF-8 into characters: plain ASCII runs, accented letters, and broken sequences
// wherever they fall.

#include "base/utf8.h"

#include <gtest/gtest.h>

// A broken sequence becomes one U+FFFD and decoding goes on at the next byte: in "a\xC3(b" the
// byte C3 is replaced while "(" survives.
TEST(Utf8ToU32, DecodesAsciiRunsAccentsAndBrokenSequences) {
  // The literal "ab\x80" "c" stays split because c is a hex digit and would be read into the
  // escape.
  const struct {
    const char* label;
    std::string text;
    std::u32string chars;
  } cases[] = {
      {"empty", "", U""},
      {"ascii only", "CDIMPOSTO 01", U"CDIMPOSTO 01"},
      {"accent after ascii", "Apura\xC3\xA7\xC3\xA3o", U"Apura\u00E7\u00E3o"},
      {"accent first", "\xC3\x89 isento", U"\u00C9 isento"},
      {"four bytes amid ascii", "a\xF0\x9F\x98\x80z", U"a\U0001F600z"},
      {"stray continuation after ascii", "ab\x80" "c", U"ab\uFFFDc"},
      {"sequence cut at the end", "ab\xC3", U"ab\uFFFD"},
      {"bad continuation", "a\xC3(b", U"a\uFFFD(b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Utf8ToU32(c.text), c.chars);
  }
}
