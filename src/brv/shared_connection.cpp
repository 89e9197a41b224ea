#include "brv/shared_connection.h"

#include <mutex>

#include "brv/borvane.h"
#include "brv/cache_freshness.h"
#include "brv/local_cache.h"

namespace {

std::mutex connectionMutex;
std::unique_ptr<ger::sql::Connection> sharedConnection;

}  // namespace

ger::sql::Connection& SharedConnection() {
  // Held through the opening as well, so two threads asking first cannot each open a connection.
  std::lock_guard lock(connectionMutex);
  if (!sharedConnection) sharedConnection = ger::sql::openDatabase(DatabaseURL());
  return *sharedConnection;
}

void SetSharedConnection(std::unique_ptr<ger::sql::Connection> connection) {
  std::lock_guard lock(connectionMutex);
  // Destroys the previous connection, so references obtained from SharedConnection() before this
  // must no longer be used.
  sharedConnection = std::move(connection);
  // Results of another database must not answer lookups of this one.
  SharedLocalCache().Clear();
  SharedCacheFreshness().Reset();
}
