#include "server/text_rules.h"

namespace ger::server {

std::string trimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isBlank(const Variant& value) {
  if (value.isNull()) return true;
  if (value.type() != VarType::String) return false;
  return value.string().find_first_not_of(' ') == std::string::npos;
}

bool sameCode(const Variant& stored, const std::string& given) {
  return sameCode(stored, Variant(given));
}

bool sameCode(const Variant& a, const Variant& b) {
  const bool blankA = isBlank(a), blankB = isBlank(b);
  if (blankA || blankB) return blankA && blankB;
  return a.toString() == b.toString();
}

}  // namespace ger::server
