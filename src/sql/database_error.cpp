#include "sql/database_error.h"

#include <sqlite3.h>

namespace ger::sql {

DatabaseError::~DatabaseError() = default;

DatabaseFailure failureOfSqlState(const std::string& sqlState) {
  if (sqlState == "23505") return DatabaseFailure::DuplicateKey;  // unique_violation
  if (sqlState == "40P01") return DatabaseFailure::Deadlock;      // deadlock_detected
  if (sqlState == "40001") return DatabaseFailure::SerializationFailure;
  // Class 08: connection exceptions; 57P01..57P03: the server is shutting down or starting.
  if (sqlState.rfind("08", 0) == 0 || sqlState == "57P01" || sqlState == "57P02" ||
      sqlState == "57P03")
    return DatabaseFailure::Unavailable;
  return DatabaseFailure::Other;
}

DatabaseFailure failureOfSqliteCode(int extendedCode) {
  switch (extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
      return DatabaseFailure::DuplicateKey;
    // In WAL mode a transaction that read an older snapshot cannot write after another
    // connection committed: it must start again, like a serialization failure.
    case SQLITE_BUSY_SNAPSHOT:
      return DatabaseFailure::SerializationFailure;
    default:
      break;
  }
  switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return DatabaseFailure::Busy;
    case SQLITE_CANTOPEN:
      return DatabaseFailure::Unavailable;
    default:
      return DatabaseFailure::Other;
  }
}

}  // namespace ger::sql
