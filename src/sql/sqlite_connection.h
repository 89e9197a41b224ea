#pragma once
// The SQLite driver: one database file opened in WAL mode with a busy timeout, so several
// connections (server sessions) can share it and writers wait for each other.

#include <map>
#include <string>

#include "sql/connection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ger::sql {

class SqliteConnection final : public Connection {
 public:
  // Opens (creating when missing) the file at `path`.
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;

  DatabaseKind kind() const override { return DatabaseKind::SQLite; }
  ResultSet query(const std::string& sql, const Params& params) override;
  std::int64_t execute(const std::string& sql, const Params& params) override;
  void begin() override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override;
  bool tableExists(const std::string& table) override;

 private:
  // The prepared statement of a SQL text, prepared on first use and kept.
  sqlite3_stmt* prepare(const std::string& sql);
  void bind(sqlite3_stmt* statement, const Params& params);
  [[noreturn]] void fail(const std::string& context) const;

  sqlite3* m_db = nullptr;
  std::map<std::string, sqlite3_stmt*> m_statements;
};

}  // namespace ger::sql
