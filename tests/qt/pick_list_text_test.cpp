// The list text of the multi-pick dialog.

#include <gtest/gtest.h>

#include "qt/pick_list_text.h"

namespace {

// Converts between a set of chosen keys and its list text, with these rows as the full choice: "T"
// stands for all of them, "N" for none, and other sets are joined by commas in row order.
const std::vector<std::string> kStates = {"AC", "BA", "SP"};

TEST(PickListText, ReadsTheChosenKeys) {
  struct Case {
    const char* text;
    std::set<std::string> chosen;
  };
  const Case cases[] = {
      {"T", {"AC", "BA", "SP"}}, {"N", {}}, {"", {}}, {" ", {}},
      {"BA", {"BA"}},            {"SP,AC", {"AC", "SP"}}, {"AC, XX ,SP", {"AC", "SP"}},
  };
  // "AC, XX ,SP" gives AC and SP: blanks around a key are dropped and an unknown key is ignored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(qtb::chosenKeys(c.text, kStates), c.chosen);
  }
}

TEST(PickListText, WritesAllNoneOrTheKeysInRowOrder) {
  struct Case {
    std::set<std::string> chosen;
    const char* text;
  };
  const Case cases[] = {{{"AC", "BA", "SP"}, "T"}, {{}, "N"}, {{"SP", "AC"}, "AC,SP"}, {{"BA"}, "BA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(qtb::listTextFor(c.chosen, kStates), c.text);
    // Reading back what was written must return the same set.
    EXPECT_EQ(qtb::chosenKeys(qtb::listTextFor(c.chosen, kStates), kStates), c.chosen);
  }
}

}  // namespace
