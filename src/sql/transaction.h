#pragma once
// RAII transaction guard: every change to stored data runs inside one. It begins on
// construction and rolls back on destruction unless commit() was called.

#include "sql/connection.h"

namespace ger::sql {

class Transaction {
 public:
  explicit Transaction(Connection& connection);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  // Makes the changes durable; a failing commit raises EDatabaseError and leaves nothing applied.
  void commit();
  bool committed() const { return m_done; }

 private:
  Connection& m_connection;
  bool m_done = false;
};

}  // namespace ger::sql
