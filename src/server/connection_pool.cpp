#include "server/connection_pool.h"

#include "server/server_log.h"

namespace ger::server {

ConnectionPool::ConnectionPool(std::size_t size, ConnectionFactory connect)
    : m_size(size > 0 ? size : 1), m_connect(std::move(connect)) {}

ConnectionPool::~ConnectionPool() = default;

ConnectionPool::Lease::Lease(ConnectionPool& pool, std::unique_ptr<sql::Connection> connection)
    : m_pool(&pool), m_connection(std::move(connection)) {}

ConnectionPool::Lease::Lease(Lease&& other) noexcept
    : m_pool(other.m_pool), m_connection(std::move(other.m_connection)) {}

ConnectionPool::Lease::~Lease() {
  if (m_connection) m_pool->giveBack(std::move(m_connection));
}

std::optional<ConnectionPool::Lease> ConnectionPool::acquire(std::chrono::milliseconds wait) {
  std::unique_lock lock(m_mutex);
  const bool free = m_returned.wait_for(lock, wait, [this] {
    return !m_idle.empty() || m_taken < m_size;
  });
  if (!free) return std::nullopt;
  ++m_taken;
  if (!m_idle.empty()) {
    std::unique_ptr<sql::Connection> connection = std::move(m_idle.back());
    m_idle.pop_back();
    return Lease(*this, std::move(connection));
  }
  // Opened outside the lock: connecting to a database server may take a while.
  lock.unlock();
  try {
    return Lease(*this, m_connect());
  } catch (...) {
    lock.lock();
    --m_taken;
    m_returned.notify_one();
    throw;
  }
}

void ConnectionPool::giveBack(std::unique_ptr<sql::Connection> connection) {
  // The next request must start clean: a transaction left open would hold its locks and lend
  // its changes to whoever takes the connection next.
  try {
    if (connection->inTransaction()) connection->rollback();
  } catch (const std::exception& e) {
    logLine(std::string("conexão com o banco de dados descartada: ") + e.what());
    connection.reset();
  }
  std::lock_guard lock(m_mutex);
  --m_taken;
  if (connection) m_idle.push_back(std::move(connection));
  m_returned.notify_one();
}

}  // namespace ger::server
