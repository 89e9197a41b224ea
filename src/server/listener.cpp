/*
 * Runs the accept loop on one io_context and hands each accepted socket to a Session, which works
 * outside Asio. open() has to come before run(), which queues the first asynchronous accept; each
 * handled accept then queues the next. stop() only posts the closing of the acceptor, so the
 * running loop shares no unlocked state with other threads. With no accept queued the loop runs
 * dry, and run() ends the sessions.
 */
#include "server/listener.h"

#include <asio.hpp>

#include <list>
#include <stdexcept>

#include "server/server_log.h"
#include "server/session_p.h"

namespace ger::server {

// Members are destroyed in reverse order: the sessions go before the pool and options they were
// built from, and the acceptor before its io_context.
struct Listener::Impl {
  ServerOptions options;
  std::unique_ptr<ConnectionPool> pool;
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor{io};
  std::list<std::unique_ptr<Session>> sessions;

  void accept() {
    acceptor.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
      try {
        accepted(ec, std::move(socket));
      } catch (const std::exception& e) {
        logLine(std::string("erro ao aceitar conexão: ") + e.what());
      }
    });
  }

  void accepted(const asio::error_code& ec, asio::ip::tcp::socket socket) {
    // Closing the acceptor aborts the queued accept. The is_open() test covers one that had
    // already succeeded when the close ran. Returning without a new accept() is what lets io.run()
    // end.
    if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
    // Ended sessions must leave the list before the limit is tested: with 256 allowed and 256
    // listed, one of them finished, the newcomer still gets in.
    reap();
    if (ec) {
      logLine("erro ao aceitar conexão: " + ec.message());
    } else if (sessions.size() >= options.maxSessions) {
      logLine("conexão recusada: limite de " + std::to_string(options.maxSessions) +
              " conexões simultâneas atingido (--max-sessions)");
      asio::error_code ignored;
      socket.close(ignored);
    } else {
      asio::error_code peerError;
      const auto remote = socket.remote_endpoint(peerError);
      std::string peer = peerError ? std::string("?")
                                   : remote.address().to_string() + ":" + std::to_string(remote.port());
      // The session does blocking calls on the descriptor itself: take it out of Asio, in
      // blocking mode.
      socket.native_non_blocking(false, peerError);
      auto session = std::make_unique<Session>(options, *pool);
      // release() gives up the descriptor, so the local socket no longer closes it.
      session->start(socket.release(), std::move(peer));
      sessions.push_back(std::move(session));
    }
    // Also reached after a failed or refused accept, so neither ends the loop.
    accept();
  }

  // Frees the sessions whose connection has ended.
  void reap() {
    sessions.remove_if([](const std::unique_ptr<Session>& s) { return s->finished(); });
  }
};

Listener::Listener(ServerOptions options, ConnectionFactory connect)
    : m_impl(std::make_unique<Impl>()) {
  m_impl->options = std::move(options);
  // The size is read from m_impl->options because the parameter has just been moved from.
  m_impl->pool = std::make_unique<ConnectionPool>(m_impl->options.databaseConnections, std::move(connect));
}

Listener::~Listener() {
  m_impl->sessions.clear();  // each session closes its connection and joins its thread
}

// The host must be a numeric address, as make_address resolves no names. Each later step runs only
// while ec is clear, so the message reports the first failure.
void Listener::open() {
  asio::error_code ec;
  const auto address = asio::ip::make_address(m_impl->options.listenHost, ec);
  if (ec) {
    throw std::runtime_error("Endereço de escuta inválido: \"" + m_impl->options.listenHost + "\".");
  }
  const asio::ip::tcp::endpoint endpoint(address, m_impl->options.listenPort);
  auto& acceptor = m_impl->acceptor;
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    throw std::runtime_error("Não foi possível escutar em " + m_impl->options.listenHost + ":" +
                             std::to_string(m_impl->options.listenPort) + ": " + ec.message());
  }
}

std::uint16_t Listener::port() const {
  asio::error_code ec;
  // With the error_code overload a closed acceptor gives port 0 instead of throwing.
  return m_impl->acceptor.local_endpoint(ec).port();
}

void Listener::run() {
  const ServerOptions& o = m_impl->options;
  logLine("até " + std::to_string(o.maxSessions) + " conexões de clientes (--max-sessions; além " +
          "disso novas conexões são fechadas), " + std::to_string(m_impl->pool->size()) +
          " conexões com o banco de dados (--db-connections), " +
          std::to_string(std::chrono::duration_cast<std::chrono::seconds>(o.firstRequestTimeout).count()) +
          " s para o primeiro pedido (--first-request-timeout)");
  m_impl->accept();
  m_impl->io.run();
  // Every session is told to stop before the first one is joined by clear().
  for (auto& session : m_impl->sessions) session->stop();
  m_impl->sessions.clear();
}

void Listener::stop() {
  asio::post(m_impl->io, [impl = m_impl.get()] {
    asio::error_code ignored;
    impl->acceptor.close(ignored);
  });
}

}  // namespace ger::server
