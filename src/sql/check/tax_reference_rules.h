#pragma once
// The rules of the references between taxes: a reference names a stored tax, follows no cycle
// and names the tax itself only where that is allowed; assessment groups do not nest.

#include "sql/check/finding_builder.h"

namespace ger::check {

void checkTaxReferences(const RuleSet& rules, Findings& out);

}  // namespace ger::check
