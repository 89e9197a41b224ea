#pragma once
// A failure reported by the database itself, with what kind of failure it is, read from the
// database's own error code (SQLSTATE on PostgreSQL, the extended result code on SQLite) and
// never from its text. The text (what()) is the database's own, for the server's log: it may
// name hosts, ports, constraints or processes, so it is never shown to a user as it stands.

#include <string>

#include "base/exceptions.h"

namespace ger::sql {

enum class DatabaseFailure {
  Other,
  DuplicateKey,          // a row with the same key already exists
  Deadlock,              // the database broke a lock cycle by aborting this transaction
  SerializationFailure,  // the transaction saw data that changed under it and was aborted
  Busy,                  // another writer held the database longer than the busy timeout
  Unavailable,           // the database could not be reached or the connection was lost
};

class DatabaseError : public EDatabaseError {
 public:
  DatabaseError(DatabaseFailure failure, const std::string& message)
      : EDatabaseError(message), m_failure(failure) {}
  ~DatabaseError() override;

  DatabaseFailure failure() const { return m_failure; }
  // Whether the whole transaction may simply be run again: the database aborted it to let
  // another one through, not because of what it asked.
  bool transient() const {
    return m_failure == DatabaseFailure::Deadlock ||
           m_failure == DatabaseFailure::SerializationFailure;
  }

 private:
  DatabaseFailure m_failure;
};

// The failure named by a PostgreSQL SQLSTATE ("23505", "40P01", ...).
DatabaseFailure failureOfSqlState(const std::string& sqlState);
// The failure named by a SQLite extended result code.
DatabaseFailure failureOfSqliteCode(int extendedCode);

}  // namespace ger::sql
