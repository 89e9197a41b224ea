#pragma once
// The rules the form applies to the options of a tax on Confirmar, applied to stored data:
// options that contradict each other or lack what they require, and the due day of the guide.

#include "sql/check/finding_builder.h"

namespace ger::check {

void checkOptions(const RuleSet& rules, Findings& out);

}  // namespace ger::check
