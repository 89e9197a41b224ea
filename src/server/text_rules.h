#pragma once
// How the server compares the codes and flags the client sends: a text of blanks only counts as
// empty, the same as a null.

#include <string>

#include "data/variant.h"

namespace ger::server {

// The text without leading and trailing blanks.
std::string trimBlanks(const std::string& text);

// Null, empty or blanks only.
bool isBlank(const Variant& value);

// Two codes are the same when both are blank or both are the same text.
bool sameCode(const Variant& stored, const std::string& given);
bool sameCode(const Variant& a, const Variant& b);

}  // namespace ger::server
