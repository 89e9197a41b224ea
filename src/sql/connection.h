#pragma once
// One connection to the register's database (SQLite file or PostgreSQL server). A connection is
// used by one thread at a time; give every thread (every server session) its own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/data_packet.h"
#include "base/variant.h"
#include "sql/column_value.h"

namespace ger::sql {

class Dialect;

enum class DatabaseKind { SQLite, PostgreSQL };

// "sqlite" or "postgresql".
const char* databaseKindName(DatabaseKind kind);

// One named parameter value. The name is written as in the SQL text, with or without its colon
// (":P_CDIMPOSTO" or "P_CDIMPOSTO"); names match without regard to letter case.
struct Param {
  std::string name;
  Variant value;
};
using Params = std::vector<Param>;

// The answer of a query: one FieldDef per column (name, type, size of strings as declared) and
// the rows, each value typed by its column (null stays null; date-time columns give TDateTime).
struct ResultSet {
  std::vector<FieldDef> columns;
  std::vector<Row> rows;

  // Index of the column of that name (case-insensitive), or -1.
  int columnIndex(const std::string& name) const;
  bool empty() const { return rows.empty(); }
  // The same columns and rows as a data packet.
  DataPacket toPacket() const;
};

// Receives the answer of Connection::queryRows: first the columns, then every row in turn.
class RowVisitor {
 public:
  virtual ~RowVisitor();
  // The columns, before any row. A column of an expression (no declared type) is typed by its
  // first non-null value, so here only its name and position are settled; the values of each
  // row carry their own kinds.
  virtual void columns(const std::vector<FieldDef>& columns) = 0;
  // One row, its values in column order; they (and their texts) are valid during the call only.
  virtual void row(std::span<const ColumnValue> values) = 0;
};

// A mark of what a connection can read (see Connection::dataVersion).
struct DataVersion {
  std::int64_t others = 0;  // moves with every commit of another connection
  std::int64_t own = 0;     // moves with every row this connection writes
  bool operator==(const DataVersion&) const = default;
};

// How many prepared statements a connection keeps. Texts built per set of changed columns make
// the number of distinct statements open-ended; past this the cache starts afresh.
constexpr std::size_t kStatementCacheLimit = 256;

// The database connection interface. SQL texts use named parameters (":P_X"); every value from
// outside reaches the database only as a bound parameter. Errors raise EDatabaseError carrying
// the database's own message. Statements are prepared once per SQL text and kept.
class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  virtual ~Connection();

  virtual DatabaseKind kind() const = 0;
  // The SQL differences of this kind of database.
  const Dialect& dialect() const;

  // Runs a statement that returns rows. A parameter of the text without a value in `params`
  // raises EDatabaseError naming it; values the text does not use are ignored.
  virtual ResultSet query(const std::string& sql, const Params& params = {}) = 0;
  // The same statement, its rows handed to `visitor` one at a time as they are read instead of
  // being collected; each value has the kind query() would give it. An exception of the visitor
  // ends the run and propagates. The generic form visits the answer of query().
  virtual void queryRows(const std::string& sql, const Params& params, RowVisitor& visitor);
  // Runs a statement that changes data or schema; returns the number of rows it affected.
  virtual std::int64_t execute(const std::string& sql, const Params& params = {}) = 0;

  // Transaction control; use the Transaction guard (transaction.h) rather than these. begin()
  // while a transaction is open raises EDatabaseError. On SQLite a transaction takes the write
  // lock at once, so concurrent writers wait for each other (busy timeout) instead of failing.
  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  virtual bool inTransaction() const = 0;

  // Whether a table of that name exists (names match without regard to letter case).
  virtual bool tableExists(const std::string& table) = 0;

  // A cheap mark of the stored data: two equal marks mean that nothing was committed, by any
  // connection, in between. Nothing when the database cannot tell without reading the data.
  virtual std::optional<DataVersion> dataVersion();
};

// Opens a database by URL:
//   sqlite:PATH                        the file is created when missing (WAL journal, busy
//                                      timeout, durable commits)
//   postgresql://USER@HOST:PORT/DB     (also postgres://, and any libpq connection URI)
// Raises EDatabaseError when the URL is not understood or the database cannot be opened.
std::unique_ptr<Connection> openDatabase(const std::string& url);

}  // namespace ger::sql
