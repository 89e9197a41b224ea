#pragma once
// The PostgreSQL driver (libpq). Named parameters are rewritten to $n and statements prepared
// once per SQL text on the server side.

#include <map>
#include <string>
#include <vector>

#include "sql/connection.h"
#include "sql/named_parameters.h"

struct pg_conn;
struct pg_result;

namespace ger::sql {

class PostgresConnection final : public Connection {
 public:
  // Connects with a libpq connection URI (postgresql://USER@HOST:PORT/DB).
  explicit PostgresConnection(const std::string& url);
  ~PostgresConnection() override;

  DatabaseKind kind() const override { return DatabaseKind::PostgreSQL; }
  ResultSet query(const std::string& sql, const Params& params) override;
  std::int64_t execute(const std::string& sql, const Params& params) override;
  void begin() override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override;
  bool tableExists(const std::string& table) override;

 private:
  struct Prepared {
    std::string name;       // server-side statement name
    ParameterSlots params;  // parameter names of $1, $2, ...
  };
  Prepared& prepare(const std::string& sql);
  // Opens a new session when the server dropped the old one.
  void reconnectIfBroken();
  // Runs a prepared statement with its parameters; the caller owns the result.
  pg_result* run(const std::string& sql, const Params& params);
  // Runs a text without parameters (transaction control).
  void command(const char* sql);

  pg_conn* m_conn = nullptr;
  std::map<std::string, Prepared> m_statements;
  std::size_t m_preparedCount = 0;  // names statements ger_1, ger_2, ... for the whole session
};

}  // namespace ger::sql
