#pragma once
// How the server compares the codes and flags the client sends: a text of blanks only counts as
// empty, the same as a null. Blanks are those of the desktop (IsBlankChar), so a text that the
// desktop shows as empty is empty here too.

#include <string>
#include <string_view>

#include "base/variant.h"

namespace ger::server {

// Empty, or made only of blanks.
bool isBlankText(std::string_view text);

// The text without leading and trailing blanks.
std::string trimBlanks(const std::string& text);

// Null, or a blank text.
bool isBlank(const Variant& value);

// Two codes are the same when both are blank or both are the same text.
bool sameCode(const Variant& stored, const std::string& given);
bool sameCode(const Variant& a, const Variant& b);

// A code as a query parameter that looks up what refers to it: a blank code is no reference,
// so it is bound as null, which no comparison matches (blank references are stored as one
// blank and would otherwise all point at it).
Variant referenceParam(const Variant& code);

}  // namespace ger::server
