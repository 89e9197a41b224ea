#pragma once
// The register's database schema as data: the suite's lookup tables and the application server's
// tables, with their column types and keys. The server validates deltas against it; the
// schema is created from it on both databases.

#include <string>
#include <vector>

#include "base/data_packet.h"
#include "base/variant.h"

namespace ger::sql {

class Connection;
class Dialect;

// The size of a string column of unbounded text (a memo).
inline constexpr int kUnboundedText = 0;

// One column: strings carry their size in characters; numbers are Float (double precision).
struct ColumnDef {
  std::string name;
  FieldType type = FieldType::String;
  int size = 0;
};

// One table. Every column but the key columns accepts null.
struct TableDef {
  std::string name;
  std::vector<ColumnDef> columns;
  std::vector<std::string> keyColumns;

  // The column of that name (case-insensitive), or nullptr.
  const ColumnDef* findColumn(const std::string& column) const;
  bool isKey(const std::string& column) const;
};

// Every table, in creation order.
const std::vector<TableDef>& schema();

// The table of that name (case-insensitive), or nullptr.
const TableDef* findTable(const std::string& table);
// The column of that table, or nullptr when either is unknown.
const ColumnDef* findColumn(const std::string& table, const std::string& column);

// Why a value cannot be stored in a column, as a Portuguese message naming the column, or an
// empty text when it can: a string longer than the column (counted in characters, not bytes),
// a text that is not a number in a number column, a non-date in a date-time column, a null in
// a key column. A value is refused, never cut.
std::string valueProblem(const TableDef& table, const ColumnDef& column, const Variant& value);
// "O campo chave C de T deve ser informado.": the refusal of a key value that is missing.
std::string missingKeyProblem(const TableDef& table, const std::string& column);

// The length of a UTF-8 text in characters.
std::size_t utf8Length(const std::string& text);

// CREATE TABLE IF NOT EXISTS statement of one table.
std::string createTableSql(const TableDef& table, const Dialect& dialect);

// Creates every missing table in one transaction; tables that exist are left as they are. The
// change counters of the tables (change_counters.h) are installed where missing. Returns the
// names of the tables it created.
std::vector<std::string> createSchema(Connection& connection);

}  // namespace ger::sql
