#pragma once
// The one way the rules word a finding: the tax, the list and the row first, then what is wrong.

#include <string>
#include <vector>

#include "sql/check/finding.h"
#include "sql/check/rule_set.h"

namespace ger::check {

// The findings of one check run, in the order the rules found them.
using Findings = std::vector<Finding>;

// A finding on `row` of `table`, whose tax is the row's CDIMPOSTO; `problem` says what is wrong
// and is prefixed with "Imposto 01 (ICMS), lista Impostos, linha CDIMPOSTO=01: ".
void addFinding(Findings& out, const RuleSet& rules, const StoredTable& table, const Row& row,
                const char* rule, Severity severity, const std::string& problem,
                const char* page);

}  // namespace ger::check
