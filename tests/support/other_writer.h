#pragma once
// A writer outside the test's process: the database's own command-line client (sqlite3 or
// psql) runs one SQL text against the test database and commits it, as another program on the
// site would.

#include <string>

#include "support/test_database.h"

namespace ger::test {

// Runs `sql` through the command-line client of the database's kind and waits for it. Raises
// std::runtime_error, with the client's exit status, when it does not succeed.
void writeFromAnotherProcess(const TestDatabase& database, const std::string& sql);

}  // namespace ger::test
