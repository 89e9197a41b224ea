#pragma once
// A large rule set without any contradiction, for the consistency check's tests and benchmark:
// taxes naming each other in long chains of every kind of reference, assessed in groups of ten,
// each with calculation-base rows, person-type accounts and company parameters.

#include "sql/connection.h"

namespace ger::test {

// Stores `taxes` taxes (at most 1,040) and their lists into a database with the schema.
void storeLargeRuleSet(sql::Connection& db, int taxes);

}  // namespace ger::test
