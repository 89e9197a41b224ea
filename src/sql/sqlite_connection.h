#pragma once
// The SQLite driver: one database file opened in WAL mode with a busy timeout, so several
// connections (server sessions) can share it and writers wait for each other.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sql/connection.h"
#include "sql/named_parameters.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ger::sql {

class SqliteConnection final : public Connection {
 public:
  // Opens (creating when missing) the file at `path`.
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;

  DatabaseKind kind() const override { return DatabaseKind::SQLite; }
  // The rows of queryRows() collected as Variants.
  ResultSet query(const std::string& sql, const Params& params) override;
  // Reads the values in place from SQLite's row buffers.
  void queryRows(const std::string& sql, const Params& params, RowVisitor& visitor) override;
  std::int64_t execute(const std::string& sql, const Params& params) override;
  void begin() override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override;
  bool tableExists(const std::string& table) override;
  // SQLite's data version (other connections' commits) with this connection's count of
  // written rows, which the data version leaves out.
  std::optional<DataVersion> dataVersion() override;

 private:
  // A prepared statement with what is worked out once for it: its parameter names and the
  // columns it answers with (names and declared types).
  struct Statement {
    sqlite3_stmt* handle = nullptr;
    ParameterSlots parameters;
    std::vector<FieldDef> columns;  // size -1: an expression, typed by its first value
    bool hasExpressions = false;
    int reprepares = -1;  // SQLite's count of re-preparations when `columns` was read
  };

  // The statement of a SQL text, prepared on first use and kept.
  Statement& prepare(const std::string& sql);
  // The columns of the statement, read again when a schema change re-prepared it.
  const std::vector<FieldDef>& columns(Statement& statement);
  void bind(Statement& statement, const Params& params);
  // The one run loop of query() and queryRows(): every row of the statement to the visitor.
  // Columns of expressions are settled on their first value, into `settledColumns` when given
  // (else on a copy of their own).
  void run(const std::string& sql, const Params& params, RowVisitor& visitor,
           std::vector<FieldDef>* settledColumns);
  [[noreturn]] void fail(const std::string& context) const;

  sqlite3* m_db = nullptr;
  std::map<std::string, std::unique_ptr<Statement>> m_statements;
  // The values of the row being read, kept from one query to the next (a query run from inside
  // a visitor takes a list of its own).
  std::vector<ColumnValue> m_rowValues;
};

}  // namespace ger::sql
