/*
 * Creates the counter table if needed, then gives each table of schema() its row and its triggers,
 * in that order; reading returns the rows as a map.
 */
#include "sql/change_counters.h"

#include "sql/connection.h"
#include "sql/dialect.h"
#include "sql/schema.h"

namespace ger::sql {

void installChangeCounters(Connection& connection) {
  const Dialect& dialect = connection.dialect();
  const std::string table = kChangeCounterTable;
  if (!connection.tableExists(table)) {
    connection.execute("CREATE TABLE " + table + " (NMTABELA " +
                       dialect.columnType(FieldType::String, 30) + " NOT NULL, NRVERSAO " +
                       dialect.columnType(FieldType::Integer, 0) +
                       " NOT NULL, PRIMARY KEY (NMTABELA))");
  }
  for (const TableDef& watched : schema()) {
    // A repeated run keeps existing counts: a table already at 7 stays at 7, and one new to the
    // schema starts at 0.
    connection.execute("INSERT INTO " + table + " (NMTABELA, NRVERSAO) VALUES (:P_TABELA, 0)"
                       " ON CONFLICT (NMTABELA) DO NOTHING",
                       {{"P_TABELA", watched.name}});
    for (const std::string& statement : dialect.changeCounterTriggers(watched.name, table)) {
      connection.execute(statement);
    }
  }
}

std::map<std::string, std::int64_t> readChangeCounters(Connection& connection) {
  const ResultSet result = connection.query(std::string("SELECT NMTABELA, NRVERSAO FROM ") +
                                            kChangeCounterTable);
  std::map<std::string, std::int64_t> counters;
  // A table without a row gets no entry in the map, which is not the same as a count of 0.
  for (const Row& row : result.rows) counters[row[0].toString()] = row[1].toInt();
  return counters;
}

}  // namespace ger::sql
