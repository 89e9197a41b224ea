#pragma once
// The rules of the calculation base: two rows of one tax that take the same charge or other tax
// under conditions that can hold together count it twice (or add and deduct it at once); a
// per-operation-type row that repeats a general row adds nothing.

#include "sql/check/finding_builder.h"

namespace ger::check {

void checkBaseOverlaps(const RuleSet& rules, Findings& out);

}  // namespace ger::check
