#include "server/text_rules.h"

#include <algorithm>

namespace ger::server {

namespace {

bool isBlankChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x01 && byte <= 0x20;
}

}  // namespace

bool isBlankText(std::string_view text) { return std::all_of(text.begin(), text.end(), isBlankChar); }

std::string trimBlanks(const std::string& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), isBlankChar);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlankChar).base();
  return first < last ? std::string(first, last) : std::string();
}

bool isBlank(const Variant& value) {
  if (value.isNull()) return true;
  if (value.type() != VarType::String) return false;
  return isBlankText(value.string());
}

bool sameCode(const Variant& stored, const std::string& given) {
  return sameCode(stored, Variant(given));
}

bool sameCode(const Variant& a, const Variant& b) {
  const bool blankA = isBlank(a), blankB = isBlank(b);
  if (blankA || blankB) return blankA && blankB;
  return a.toString() == b.toString();
}

Variant referenceParam(const Variant& code) { return isBlank(code) ? Variant() : code; }

}  // namespace ger::server
