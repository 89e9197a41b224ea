#pragma once
// A fresh, empty database for one test: a SQLite file in a temporary folder, or a uniquely
// named database on the PostgreSQL cluster of IMPOSTOS_TEST_PG_URL, dropped afterwards.

#include <memory>
#include <optional>
#include <string>

#include "sql/connection.h"
#include "support/temp_dir.h"

namespace ger::test {

// The URL of the test cluster's maintenance database, when the test command started one.
std::optional<std::string> postgresTestUrl();

class TestDatabase {
 public:
  // Creates the database. For PostgreSQL the caller checks postgresTestUrl() first.
  explicit TestDatabase(sql::DatabaseKind kind);
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;
  ~TestDatabase();

  sql::DatabaseKind kind() const { return m_kind; }
  // The URL that openDatabase() and the server's --db accept.
  const std::string& url() const { return m_url; }
  // A new connection to the database.
  std::unique_ptr<sql::Connection> connect() const;

 private:
  sql::DatabaseKind m_kind;
  std::unique_ptr<TempDir> m_dir;  // SQLite only
  std::string m_name;              // PostgreSQL only: the database to drop
  std::string m_url;
};

}  // namespace ger::test
