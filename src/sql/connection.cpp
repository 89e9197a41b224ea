/*
 * Opens a database from its URL and supplies the parts of Connection that do not depend on the
 * driver. openDatabase picks the driver by the URL's prefix, and the default queryRows is built on
 * query().
 */
#include "sql/connection.h"

#include "base/exceptions.h"
#include "base/sysutils.h"
#include "sql/dialect.h"
#include "sql/postgres_connection.h"
#include "sql/sqlite_connection.h"

namespace ger::sql {

const char* databaseKindName(DatabaseKind kind) {
  return kind == DatabaseKind::SQLite ? "sqlite" : "postgresql";
}

int ResultSet::columnIndex(const std::string& name) const {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // The first matching column wins when names repeat.
    if (SameText(columns[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

DataPacket ResultSet::toPacket() const { return DataPacket{columns, rows}; }

RowVisitor::~RowVisitor() = default;

Connection::~Connection() = default;

std::optional<DataVersion> Connection::dataVersion() { return std::nullopt; }

void Connection::queryRows(const std::string& sql, const Params& params, RowVisitor& visitor) {
  // The whole result is loaded before the first visit. It must live until the loop ends, since the
  // text values passed to the visitor point into its rows.
  const ResultSet result = query(sql, params);
  // Called once before the rows, even when there are none.
  visitor.columns(result.columns);
  std::vector<ColumnValue> values;
  values.reserve(result.columns.size());
  for (const Row& row : result.rows) {
    // One vector serves all rows, so what the visitor receives is overwritten by the next row.
    values.clear();
    for (const Variant& value : row) values.push_back(ColumnValue::of(value));
    visitor.row(values);
  }
}

const Dialect& Connection::dialect() const { return Dialect::of(kind()); }

std::unique_ptr<Connection> openDatabase(const std::string& url) {
  const std::string sqlitePrefix = "sqlite:";
  // rfind with position 0 matches only at the start of the URL. "sqlite:data.db" gives the path
  // "data.db".
  if (url.rfind(sqlitePrefix, 0) == 0) {
    const std::string path = url.substr(sqlitePrefix.size());
    if (path.empty()) throw EDatabaseError("Informe o caminho do arquivo: sqlite:CAMINHO");
    return std::make_unique<SqliteConnection>(path);
  }
  if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
    return std::make_unique<PostgresConnection>(url);
  throw EDatabaseError(
      "Endereço de banco de dados não reconhecido; use sqlite:CAMINHO ou "
      "postgresql://USUARIO@SERVIDOR:PORTA/BANCO");
}

}  // namespace ger::sql
