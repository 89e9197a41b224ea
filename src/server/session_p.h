#pragma once
// One client connection, served on its own thread with its own I/O context and its own
// database connection: requests are read, answered and written back strictly in order. The
// session does only I/O, timeouts and bounded buffering; the protocol is the Dispatcher's.
// Private to the server library.

#include <asio.hpp>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "rpc/frame.h"
#include "server/dispatcher.h"
#include "server/listener.h"
#include "server/server_options.h"
#include "sql/connection.h"

namespace ger::server {

class Session {
 public:
  Session(const ServerOptions& options, ConnectionFactory connect);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  // The context the listener accepts the connection into.
  asio::io_context& context() { return m_io; }

  // Takes the accepted socket and starts serving it on the session's thread.
  void start(asio::ip::tcp::socket socket);
  // Closes the connection from any thread; the session thread then ends.
  void stop();
  bool finished() const { return m_finished; }

 private:
  void run();
  void readMore();
  void serveBuffered();
  void send(std::string frame, bool thenClose);
  std::string answer(const std::string& body);
  void armFrameTimer();
  void drainAndClose();
  void discardInput();
  void close();
  // The one place where socket errors are reported.
  void fail(const asio::error_code& ec, const char* what);

  const ServerOptions& m_options;
  ConnectionFactory m_connect;
  asio::io_context m_io;
  asio::ip::tcp::socket m_socket{m_io};
  asio::steady_timer m_frameTimer{m_io};
  asio::steady_timer m_writeTimer{m_io};
  std::string m_peer;
  std::unique_ptr<sql::Connection> m_db;
  std::optional<Dispatcher> m_dispatcher;
  std::string m_dbError;  // why the database could not be opened
  rpc::FrameReader m_reader;
  std::array<char, 64 * 1024> m_buffer{};
  std::string m_writing;
  bool m_frameTimerArmed = false;
  unsigned m_frameGeneration = 0;  // tells a stale timer wake-up from the current one
  bool m_writingNow = false;
  bool m_closed = false;
  std::thread m_thread;
  std::atomic<bool> m_finished{false};
};

}  // namespace ger::server
