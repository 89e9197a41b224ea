#pragma once
// The database the benchmarks run on: the demonstration data with copies of one tax until
// there are `taxes` of them (codes of two digits first, then with a letter first).

#include "sql/connection.h"

namespace ger::bench {

void prepareBenchDatabase(ger::sql::Connection& db, int taxes = 100);

}  // namespace ger::bench
