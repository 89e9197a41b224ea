#pragma once
// Texts of the tax rules stored with bytes that are not UTF-8, or with the character U+0000:
// the server refuses to send them, so the register cannot show the tax.

#include "sql/check/finding_builder.h"

namespace ger::check {

void checkStoredTexts(const RuleSet& rules, Findings& out);

}  // namespace ger::check
