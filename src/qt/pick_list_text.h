#pragma once
// The list text of the multi-pick dialog: "T" when every row is chosen, "N" when none, else
// the chosen keys in row order joined by commas.

#include <set>
#include <string>
#include <vector>

namespace qtb {

// The keys a list text chooses among allKeys ("T": all of them; "N" or empty: none).
std::set<std::string> chosenKeys(const std::string& listText, const std::vector<std::string>& allKeys);
// The list text for the chosen keys (kept in allKeys' order).
std::string listTextFor(const std::set<std::string>& chosen, const std::vector<std::string>& allKeys);

}  // namespace qtb
