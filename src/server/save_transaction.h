#pragma once
// The transaction of one save with its history: commit() writes the history of the changes
// and then commits both, so that a change is never stored without its history nor the other
// way round. Rolls back, history and all, unless committed.

#include <string>

#include "server/change_history.h"
#include "sql/transaction.h"

namespace ger::server {

class SaveTransaction {
 public:
  SaveTransaction(sql::Connection& db, std::string user)
      : m_transaction(db), m_history(db, std::move(user)) {}

  ChangeHistory& history() { return m_history; }

  void commit() {
    m_history.write();
    m_transaction.commit();
  }

 private:
  sql::Transaction m_transaction;
  ChangeHistory m_history;
};

}  // namespace ger::server
