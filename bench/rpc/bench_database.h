#pragma once
// The database the benchmarks run on: the demonstration data with copies of one tax until
// there are `taxes` of them.

#include "sql/connection.h"

namespace ger::bench {

void prepareBenchDatabase(ger::sql::Connection& db, int taxes = 100);

}  // namespace ger::bench
