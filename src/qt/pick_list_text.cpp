/*
 * Converts between the list text of a multiple choice and the set of chosen keys, in both
 * directions and without any state.
 */
#include "qt/pick_list_text.h"

#include <algorithm>

namespace qtb {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

std::set<std::string> chosenKeys(const std::string& listText, const std::vector<std::string>& allKeys) {
  const std::string list = trimmed(listText);
  if (list == "T") return {allKeys.begin(), allKeys.end()};
  std::set<std::string> chosen;
  if (list.empty() || list == "N") return chosen;
  std::size_t start = 0;
  // Blank and unknown entries are dropped: with keys A and B, "A, ,X,B" gives A and B. After a
  // trailing comma start equals the size, which yields one empty key and ends the loop.
  while (start <= list.size()) {
    const std::size_t comma = list.find(',', start);
    const std::string key = trimmed(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!key.empty() && std::find(allKeys.begin(), allKeys.end(), key) != allKeys.end()) chosen.insert(key);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return chosen;
}

std::string listTextFor(const std::set<std::string>& chosen, const std::vector<std::string>& allKeys) {
  std::string text;
  std::size_t count = 0;
  for (const std::string& key : allKeys) {
    if (!chosen.count(key)) continue;
    if (!text.empty()) text += ',';
    text += key;
    ++count;
  }
  // Tested before the full count, so an empty allKeys gives "N" rather than "T".
  if (count == 0) return "N";
  if (count == allKeys.size()) return "T";
  return text;
}

}  // namespace qtb
