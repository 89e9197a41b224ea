#include "rpc/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace ger::rpc {
namespace {

// A fault (or a backslash) at every position of a text longer than two blocks of sixteen bytes
// is found, and characters of several bytes across a block's edge are not taken for one.
TEST(Utf8Test, FaultsAndBackslashesAreFoundAtEveryPosition) {
  struct Case {
    const char* name;
    std::string piece;
    TextFault fault;
    bool backslash;
  };
  const Case cases[] = {
      {"zero byte", std::string(1, '\0'), TextFault::Nul, false},
      {"stray continuation byte", "\x80", TextFault::NotUtf8, false},
      {"encoded surrogate", "\xED\xB0\x80", TextFault::NotUtf8, false},
      {"overlong form", "\xC0\xAF", TextFault::NotUtf8, false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", TextFault::NotUtf8, false},
      {"cut sequence", "\xE2\x82", TextFault::NotUtf8, false},
      {"backslash", "\\", TextFault::None, true},
      {"two bytes", "\xC3\xA7", TextFault::None, false},
      {"four bytes", "\xF0\x9F\x98\x80", TextFault::None, false},
      {"U+0001", "\x01", TextFault::None, false},
  };
  for (const Case& c : cases) {
    for (std::size_t at = 0; at <= 40; ++at) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(at));
      std::string text(40, 'a');
      text.insert(at, c.piece);
      EXPECT_EQ(textFault(text), c.fault);
      const MessageText scan = scanMessageText(text);
      EXPECT_EQ(scan.fault, c.fault);
      EXPECT_EQ(scan.hasBackslash, c.backslash);
    }
  }
  // A fault after the first backslash is still found.
  EXPECT_EQ(scanMessageText(std::string(20, 'a') + "\\" + std::string(20, 'b') + "\xFF").fault,
            TextFault::NotUtf8);
}

TEST(Utf8Test, QuotableTextWritesTheBytesThatAreNotUtf8) {
  EXPECT_EQ(quotableText(std::string("a\xFF" "b\0c\xC3\xA7\xED\xB0\x80", 10)), "a\\xFFb\\x00cç\\xED\\xB0\\x80");
  EXPECT_EQ(textFault(quotableText("\xE2\x82")), TextFault::None);
}

}  // namespace
}  // namespace ger::rpc
