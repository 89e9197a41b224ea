#pragma once
// The SQL differences between the supported databases, kept in one place: parameter style,
// column type names, upsert, concatenation, row locks, row limits and transaction start.

#include <string>
#include <vector>

#include "base/data_packet.h"
#include "sql/connection.h"

namespace ger::sql {

class Dialect {
 public:
  explicit Dialect(DatabaseKind kind) : m_kind(kind) {}

  // The dialect of a kind of database (shared, immutable instances).
  static const Dialect& of(DatabaseKind kind);

  DatabaseKind kind() const { return m_kind; }

  // True when named ":P_X" parameters must be rewritten to positional "$n" before the text
  // reaches the database (PostgreSQL); SQLite binds the names natively.
  bool rewritesNamedParameters() const;

  // Column type for the schema, alike on both databases so that both round numbers alike:
  // strings VARCHAR(size), integers of 64 bits (INTEGER / BIGINT), numbers DOUBLE PRECISION,
  // date-times TIMESTAMP (on SQLite that declared type marks the ISO text
  // "YYYY-MM-DDTHH:MM:SS" stored there, so reads give TDateTime back).
  std::string columnType(FieldType type, int size) const;

  // "a || b || c": both databases concatenate with ||; a null part makes the whole null.
  std::string concat(const std::vector<std::string>& parts) const;

  // INSERT of `columns` (bound as ":<column>") that updates the non-key columns when a row with
  // the same key already exists.
  std::string upsert(const std::string& table, const std::vector<std::string>& columns,
                     const std::vector<std::string>& keyColumns) const;

  // Suffix of a SELECT that locks the rows it reads until the transaction ends; empty on SQLite,
  // where the transaction already holds the write lock.
  std::string forUpdate() const;

  // Suffix of a SELECT that keeps the rows it reads from being deleted (or their keys changed)
  // until the transaction ends, while other transactions may still read, lock and update them
  // the same way; empty on SQLite, where the transaction already holds the write lock.
  std::string forKeyShare() const;

  // Suffix of an INSERT that inserts nothing, without an error, when a row with the same key
  // exists (or is being inserted by a transaction that then commits).
  std::string ignoreDuplicateKey(const std::vector<std::string>& keyColumns) const;

  // Suffix of a SELECT that returns at most n rows.
  std::string limit(int n) const;

  // The statement that opens a write transaction.
  std::string beginTransaction() const;

  // Statements that make every committed insert, update and delete on `table` (and a truncate,
  // where the database has one) add 1 to that table's row of `counterTable`; run in order, they
  // create only what is missing, so a set-up may run them again. SQLite counts per row as the
  // row is written (its writers take turns anyway); PostgreSQL counts when the transaction
  // commits, so that a writer never waits for a counter while it holds rows that another
  // writer of the same table waits for.
  std::vector<std::string> changeCounterTriggers(const std::string& table,
                                                 const std::string& counterTable) const;

 private:
  DatabaseKind m_kind;
};

}  // namespace ger::sql
