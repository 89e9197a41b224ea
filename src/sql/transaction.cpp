#include "sql/transaction.h"

namespace ger::sql {

Transaction::Transaction(Connection& connection) : m_connection(connection) {
  m_connection.begin();
}

Transaction::~Transaction() {
  if (m_done) return;
  // A destructor must not throw; a failed rollback leaves the connection to report the next error.
  try {
    m_connection.rollback();
  } catch (...) {
  }
}

void Transaction::commit() {
  m_connection.commit();
  m_done = true;
}

}  // namespace ger::sql
