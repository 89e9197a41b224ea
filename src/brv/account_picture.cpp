/*
 * Turns an edit mask into cumulative level ends and uses them to place account codes in a tree.
 * The constructor fills the ends once; the other methods compare codes by their letters and digits
 * alone, so stored literals make no difference. Parents works on a whole list and answers with
 * indexes into it.
 */
#include "brv/account_picture.h"

#include <cctype>
#include <unordered_map>

#include "ui/edit_mask.h"

AccountPicture::AccountPicture(std::string_view mask) {
  const TEditMask picture(mask);
  std::size_t inputs = 0;
  bool inLevel = false;
  for (const TEditMask::Position& position : picture.Positions()) {
    const bool input = position.slot != TEditMask::Slot::Literal;
    if (input) ++inputs;
    // A level closes at the first literal after an input: "99.9" records 2 at the dot, and 3 after
    // the loop because no literal follows.
    if (!input && inLevel) m_levelEnds.push_back(inputs);
    inLevel = input;
  }
  if (inLevel) m_levelEnds.push_back(inputs);
}

std::string AccountPicture::CodeDigits(std::string_view code) {
  std::string digits;
  for (char c : code) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) digits += c;
  }
  return digits;
}

bool AccountPicture::CompleteLevel(std::string_view code) const {
  if (m_levelEnds.empty()) return true;
  return CodeDigits(code).size() >= m_levelEnds.back();
}

std::vector<int> AccountPicture::Parents(const std::vector<std::string>& codes) const {
  std::vector<std::string> digits;
  digits.reserve(codes.size());
  std::unordered_map<std::string, int> byDigits;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    digits.push_back(CodeDigits(codes[i]));
    // Two codes with the same digits are one account: the first one listed is the parent.
    byDigits.emplace(digits.back(), static_cast<int>(i));
  }
  std::vector<int> parents(codes.size(), -1);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::string& own = digits[i];
    for (auto end = m_levelEnds.rbegin(); end != m_levelEnds.rend(); ++end) {
      // Only boundaries shorter than the code count, so an account is never its own parent. With
      // ends 1, 2, 3, 5, 8 the code "11105" tries "111", then "11", then "1".
      if (*end >= own.size()) continue;
      const auto found = byDigits.find(own.substr(0, *end));
      if (found != byDigits.end()) {
        parents[i] = found->second;
        break;
      }
    }
  }
  return parents;
}
