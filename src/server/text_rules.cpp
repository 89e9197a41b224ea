/*
 * Rests code comparison and query parameters on one test, isBlank(), so that they agree on what
 * counts as empty.
 */
#include "server/text_rules.h"

#include "base/sysutils.h"

namespace ger::server {

bool isBlankText(std::string_view text) { return IsBlankText(text); }

std::string trimBlanks(const std::string& text) { return Trim(text); }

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
  // Null and a text of two blanks are the same code; null and "01" are not. Past this line neither
  // side is blank.
  if (blankA || blankB) return blankA && blankB;
  return a.toString() == b.toString();
}

Variant referenceParam(const Variant& code) { return isBlank(code) ? Variant() : code; }

}  // namespace ger::server
