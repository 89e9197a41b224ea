#pragma once
// The database connections of the whole server, shared by every session: at most `size` are
// open, each lent to one request at a time, so that the number of database sessions stays
// bounded however many clients are connected, and a client that sends nothing holds none.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "sql/connection.h"

namespace ger::server {

// Opens one database connection.
using ConnectionFactory = std::function<std::unique_ptr<sql::Connection>()>;

class ConnectionPool {
 public:
  // Connections are opened when first needed, up to `size` (at least one).
  ConnectionPool(std::size_t size, ConnectionFactory connect);
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;
  ~ConnectionPool();

  // A connection lent to its holder until the lease ends; it goes back without an open
  // transaction (one left open is rolled back; a connection that cannot be rolled back is
  // closed, and another is opened when needed).
  class Lease {
   public:
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    sql::Connection& operator*() const { return *m_connection; }

   private:
    friend class ConnectionPool;
    Lease(ConnectionPool& pool, std::unique_ptr<sql::Connection> connection);
    ConnectionPool* m_pool;
    std::unique_ptr<sql::Connection> m_connection;
  };

  // A free connection, waiting up to `wait` for one; nullopt when none became free in time.
  // Raises the factory's error (sql::DatabaseError) when a new connection cannot be opened.
  std::optional<Lease> acquire(std::chrono::milliseconds wait);

  std::size_t size() const { return m_size; }

 private:
  void giveBack(std::unique_ptr<sql::Connection> connection);

  const std::size_t m_size;
  ConnectionFactory m_connect;
  std::mutex m_mutex;
  std::condition_variable m_returned;
  std::vector<std::unique_ptr<sql::Connection>> m_idle;
  std::size_t m_taken = 0;  // lent, or being opened for a lease
};

}  // namespace ger::server
