#pragma once
// The rules of the references from the tax rules to the suite's lookup tables: every code names
// a stored row, and an account a leaf of the chart of accounts.

#include "sql/check/finding_builder.h"

namespace ger::check {

void checkLookupReferences(const RuleSet& rules, Findings& out);

}  // namespace ger::check
