#pragma once
// What the server does with a failure the database reported: a transaction that the database
// aborted only to let another one through is run again, whole; any other failure, or one that
// keeps coming back, is answered in the register's own words. The database's text goes to the
// server's log only, since it may name hosts, ports, constraints or processes.

#include <functional>
#include <string>

#include "rpc/message.h"
#include "sql/database_error.h"

namespace ger::server {

// How many times a transaction is tried in all before its failure is reported.
constexpr int kTransactionAttempts = 3;

// Runs `attempt` (one whole transaction) until it returns, trying again after a short random
// pause when it raises a transient sql::DatabaseError; the last such error propagates.
rpc::MethodResult retryTransient(const std::function<rpc::MethodResult()>& attempt);

// The user's message for a database failure while running `method`; writes the database's own
// text to the log.
std::string databaseFailureMessage(const std::string& method, const sql::DatabaseError& error);

}  // namespace ger::server
