#pragma once
// The levels of the chart-of-accounts picture. Each run of input positions between literals is
// one level ("9.9.9.99.999" has levels of 1, 1, 1, 2 and 3 digits); an account's code fills the
// levels from the left, so a code that ends at a level boundary names an account of that level,
// and a code that fills every position is an account of a complete (analytic) level.

#include <string>
#include <string_view>
#include <vector>

class AccountPicture {
 public:
  // An edit mask such as DBPict(ptContCtbl) gives.
  explicit AccountPicture(std::string_view mask);

  // The code's own characters: its letters and digits, without the picture's literals and
  // blanks, so that a code stored with its literals and one stored without them read alike.
  static std::string CodeDigits(std::string_view code);
  // How many code characters each level ends after, in order (1, 2, 3, 5, 8 for the default).
  const std::vector<std::size_t>& LevelEnds() const { return m_levelEnds; }
  // Whether the code fills every input position of the picture. Without input positions every
  // code is complete.
  bool CompleteLevel(std::string_view code) const;

  // The parent of every account of a list: the index of the account whose code is the longest
  // prefix of its code that ends at a level boundary, or -1. An account whose direct parent is
  // missing hangs from the nearest account above it; codes are compared by CodeDigits.
  std::vector<int> Parents(const std::vector<std::string>& codes) const;

 private:
  std::vector<std::size_t> m_levelEnds;
};
