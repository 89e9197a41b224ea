/*
 * Fills an empty database from rows that name only the columns they set. loadDemoData opens a
 * transaction, checks that every table is empty, stores the demo tables in the order given and
 * commits last. insertRow widens each row to the table's full column list, so the INSERT text
 * depends on the table alone. A row that cannot be stored raises an exception before the commit.
 */
#include "sql/demo/demo_data.h"

#include "base/exceptions.h"
#include "sql/connection.h"
#include "sql/demo/demo_rows.h"
#include "sql/dialect.h"
#include "sql/schema.h"
#include "sql/transaction.h"

namespace ger::sql {

namespace {

// INSERT of every column of the table, each bound by its own name.
std::string insertSql(const TableDef& table) {
  // For a table T with columns A and B the text is INSERT INTO T (A, B) VALUES (:A, :B).
  std::string names, values;
  for (const ColumnDef& column : table.columns) {
    names += (names.empty() ? "" : ", ") + column.name;
    values += (values.empty() ? ":" : ", :") + column.name;
  }
  return "INSERT INTO " + table.name + " (" + names + ") VALUES (" + values + ")";
}

// Stores one row, refusing a column the table does not have or a value that does not fit.
void insertRow(Connection& connection, const TableDef& table, const demo::DemoRow& row) {
  // The second loop walks the table's columns and would silently drop a misspelt name, so unknown
  // names are refused first.
  for (const auto& [name, value] : row) {
    if (!table.findColumn(name))
      throw EDatabaseError("Coluna " + name + " não existe na tabela " + table.name);
  }
  Params params;
  params.reserve(table.columns.size());
  for (const ColumnDef& column : table.columns) {
    const auto found = row.find(column.name);
    // A column the row leaves out is bound as null, because the INSERT names every column and each
    // parameter needs a value.
    const Variant value = found == row.end() ? Variant() : found->second;
    const std::string problem = valueProblem(table, column, value);
    if (!problem.empty()) throw EDatabaseError(problem);
    params.push_back({column.name, value});
  }
  connection.execute(insertSql(table), params);
}

bool allTablesEmpty(Connection& connection) {
  for (const TableDef& table : schema()) {
    const std::string sql =
        "SELECT 1 AS FOUND FROM " + table.name + connection.dialect().limit(1);
    if (!connection.query(sql).empty()) return false;
  }
  return true;
}

}  // namespace

bool loadDemoData(Connection& connection) {
  Transaction transaction(connection);
  // Checked inside the transaction that also does the inserts; this return leaves without reaching
  // the commit.
  if (!allTablesEmpty(connection)) return false;
  for (const demo::DemoTable& demoTable : demo::demoTables()) {
    const TableDef* table = findTable(demoTable.table);
    if (!table) throw EDatabaseError("Tabela desconhecida nos dados de demonstração: " +
                                     demoTable.table);
    for (const demo::DemoRow& row : demoTable.rows) insertRow(connection, *table, row);
  }
  transaction.commit();
  return true;
}

}  // namespace ger::sql
