#pragma once
// The demonstration data set: a realistic Brazilian set of taxes with their accounts,
// suppliers, companies, states, operation types and the other lookup rows the register uses.

namespace ger::sql {

class Connection;

// Loads the demonstration data in one transaction into a database whose schema exists
// (createSchema) and whose tables are all empty. Returns false, changing nothing, when some
// table already holds rows. Raises EDatabaseError when a row cannot be stored.
bool loadDemoData(Connection& connection);

}  // namespace ger::sql
