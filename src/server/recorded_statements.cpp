/*
 * Reads the rows a WHERE clause selects with the dialect's update lock, runs the UPDATE or DELETE
 * over the same clause, then hands each row read to the ChangeHistory. The history is built from
 * the rows as they stood beforehand, so the read must come first, and the caller must hold one
 * transaction around the whole call for the locks to last until the write.
 */
#include "server/recorded_statements.h"

#include "sql/dialect.h"

namespace ger::server {

namespace {

Variant taxOf(const ColumnValues& record) {
  for (const auto& [name, value] : record) {
    if (name == "CDIMPOSTO") return value;
  }
  return {};
}

}  // namespace

std::int64_t updateRecorded(sql::Connection& db, ChangeHistory& history, const sql::TableDef& table,
                            const ColumnValues& values, const std::string& where,
                            const sql::Params& params) {
  std::vector<std::string> columns;
  std::string set;
  sql::Params all = params;
  for (const auto& [column, value] : values) {
    columns.push_back(column);
    // The N_ prefix keeps new values apart from the parameters of `where`, since both are bound in
    // one statement: CDIMPOSAPUR becomes "CDIMPOSAPUR = :N_CDIMPOSAPUR". `values` must not be
    // empty, or SET would name no column.
    set += (set.empty() ? "" : ", ") + column + " = :N_" + column;
    all.push_back({"N_" + column, value});
  }
  const std::vector<ColumnValues> before =
      storedRecords(db, table, columns, where + db.dialect().forUpdate(), params);
  const std::int64_t count = db.execute("UPDATE " + table.name + " SET " + set + " WHERE " + where, all);
  for (const ColumnValues& record : before) {
    // The new state is the old record with the set columns overwritten, so no second read is
    // needed.
    ColumnValues after = record;
    for (auto& [column, value] : after) {
      for (const auto& [changed, newValue] : values) {
        if (changed == column) value = newValue;
      }
    }
    history.changed(table, taxOf(record), record, after);
  }
  return count;
}

std::int64_t deleteRecorded(sql::Connection& db, ChangeHistory& history, const sql::TableDef& table,
                            const std::string& where, const sql::Params& params) {
  const std::vector<ColumnValues> before =
      storedRecords(db, table, {}, where + db.dialect().forUpdate(), params);
  const std::int64_t count = db.execute("DELETE FROM " + table.name + " WHERE " + where, params);
  for (const ColumnValues& record : before) history.deleted(table, taxOf(record), record);
  return count;
}

}  // namespace ger::server
