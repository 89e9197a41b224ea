#pragma once
// Change counters: one row per table of the schema, whose number moves with every committed
// change of that table, whoever makes it (a server session, ger-db, another program), because
// triggers on the table move it. Readers that keep query results compare the numbers to tell
// which results may be out of date.

#include <cstdint>
#include <map>
#include <string>

namespace ger::sql {

class Connection;

// The counter table: NMTABELA (a table of the schema, in upper case) and NRVERSAO.
inline constexpr char kChangeCounterTable[] = "VERSAOTABELA";

// Creates what is missing of the counter table, its rows and the triggers of every table of
// the schema, leaving the counts that exist as they are. Run inside the caller's transaction.
void installChangeCounters(Connection& connection);

// The counters as committed now, by table name. Raises EDatabaseError when the database has no
// counter table (one created before the counters; check with tableExists first).
std::map<std::string, std::int64_t> readChangeCounters(Connection& connection);

}  // namespace ger::sql
