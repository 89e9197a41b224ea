/*
 * Checks how an account picture such as 9.9.9.99.999 splits a code into levels and how that split
 * arranges accounts in a tree. The picture yields level ends counted in input positions, and codes
 * are reduced to their digits before they are measured against those ends. From this follow both
 * the test for a complete code and the search for a parent among the listed codes.
 */
#include "brv/account_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kDefaultPicture = "9.9.9.99.999;0;_";

TEST(AccountPicture, LevelsAreTheRunsOfInputPositions) {
  // The ends are running totals without the literals: runs of 1, 1, 1, 2 and 3 positions end at 1,
  // 2, 3, 5 and 8.
  EXPECT_EQ(AccountPicture(kDefaultPicture).LevelEnds(),
            (std::vector<std::size_t>{1, 2, 3, 5, 8}));
  EXPECT_EQ(AccountPicture("99-999;1;_").LevelEnds(), (std::vector<std::size_t>{2, 5}));
  EXPECT_EQ(AccountPicture("9999").LevelEnds(), (std::vector<std::size_t>{4}));
  EXPECT_TRUE(AccountPicture("").LevelEnds().empty());
}

TEST(AccountPicture, CompleteLevelFillsEveryInputPosition) {
  const AccountPicture picture(kDefaultPicture);
  struct Case {
    const char* code;
    bool complete;
  };
  const Case cases[] = {
      {"11301007", true},
      {"1.1.3.01.007", true},   // stored with the picture's literals
      {"113010071", true},      // longer than the picture
      {"11301", false},
      {"1.1.3.01", false},
      {"1130100", false},       // between two level boundaries
      {"1 3 01   ", false},     // blanks fill nothing
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(picture.CompleteLevel(c.code), c.complete);
  }
  // A picture without input positions leaves every code complete.
  EXPECT_TRUE(AccountPicture("").CompleteLevel("1"));
}

// Parents() answers with an index into the given list for each code, or -1 for a top row. In the
// case with "1130", the prefixes "113" and "11" are not listed, so it hangs from "1" at index 0;
// "11301007" skips "113010", whose six digits end no level, and takes "11301" at index 2.
TEST(AccountPicture, ParentIsTheLongestExistingPrefixAtALevelBoundary) {
  const AccountPicture picture(kDefaultPicture);
  struct Case {
    const char* what;
    std::vector<std::string> codes;
    std::vector<int> parents;
  };
  const std::vector<Case> cases = {
      {"every level present",
       {"1", "11", "113", "11301", "11301007"},
       {-1, 0, 1, 2, 3}},
      {"the picture's literals stored",
       {"1", "1.1", "1.1.3", "1.1.3.01", "1.1.3.01.007"},
       {-1, 0, 1, 2, 3}},
      {"literals stored on some codes only",
       {"1", "1.1", "113", "1.1.3.01", "11301007"},
       {-1, 0, 1, 2, 3}},
      {"missing intermediate levels hang from the nearest account above",
       {"1", "11301", "11301007", "2", "21302001"},
       {-1, 0, 1, -1, 3}},
      {"no account above: a top row",
       {"113", "11301007", "4"},
       {-1, 0, -1}},
      {"a prefix that is no level boundary is no parent",
       {"1", "1130", "11301", "113010", "11301007"},
       {-1, 0, 0, 2, 2}},
      {"a code between boundaries hangs from the boundary below it",
       {"11", "113", "1130100"},
       {-1, 0, 1}},
      {"one code with and without literals: the first listed is the parent",
       {"1.1", "11", "113"},
       {-1, -1, 0}},
      {"listed in any order",
       {"11301007", "113", "1"},
       {1, 2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(picture.Parents(c.codes), c.parents);
  }
}

// Underscores count as blanks too, so a partly filled masked input gives just the digits typed.
TEST(AccountPicture, CodeDigitsLeaveOutLiteralsAndBlanks) {
  EXPECT_EQ(AccountPicture::CodeDigits("1.1.3.01.007"), "11301007");
  EXPECT_EQ(AccountPicture::CodeDigits("11301007"), "11301007");
  EXPECT_EQ(AccountPicture::CodeDigits("1.1.3.__.___"), "113");
  EXPECT_EQ(AccountPicture::CodeDigits(" 1 2 "), "12");
}

}  // namespace
