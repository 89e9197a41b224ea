#pragma once
// One client connection, served on its own thread: requests are read, answered and written back
// strictly in order, with blocking socket calls (the thread has nothing else to do, and a
// blocking call wakes up as soon as the bytes arrive). A request that passes the key check
// borrows a database connection from the server's pool while it runs. The session does only
// I/O, timeouts and bounded buffering; the protocol is the Dispatcher's.
// Private to the server library.

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "rpc/frame.h"
#include "server/connection_pool.h"
#include "server/dispatcher.h"
#include "server/listener.h"
#include "server/server_options.h"

namespace ger::server {

class Session {
 public:
  Session(const ServerOptions& options, ConnectionPool& pool);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // Stops the session and waits for its thread.
  ~Session();

  // Takes ownership of a connected socket and starts serving it on the session's thread.
  void start(int socket, std::string peer);
  // Ends the connection from any thread; the session thread then finishes.
  void stop();
  bool finished() const { return m_finished; }

 private:
  enum class Received { Data, Closed, TimedOut };

  void run();
  void serve();
  // Reads what is available into the frame reader, waiting at most until `deadline` (none:
  // without limit).
  Received receive(std::optional<std::chrono::steady_clock::time_point> deadline);
  bool sendAll(const std::string& frame);
  // Stops sending, then reads and drops input until the client closes or the timeout passes,
  // so that closing does not reset the connection before the client has read the last reply.
  void drainAndClose();
  void setReceiveTimeout(std::chrono::milliseconds timeout);
  void closeSocket();
  // The one place where socket errors are reported.
  void fail(const std::error_code& ec, const char* what);

  const ServerOptions& m_options;
  std::mutex m_socketMutex;  // guards m_socket against stop() while it is being closed
  int m_socket = -1;
  std::string m_peer;
  Dispatcher m_dispatcher;
  rpc::FrameReader m_reader;
  std::vector<char> m_buffer = std::vector<char>(64 * 1024);
  // The reply being sent, its capacity kept from one reply to the next up to kKeptReplyBuffer.
  std::string m_reply;
  static constexpr std::size_t kKeptReplyBuffer = 256 * 1024;
  // The receive buffers keep at most this much room once a request was answered.
  static constexpr std::size_t kKeptReceiveBuffer = 256 * 1024;
  std::chrono::milliseconds m_receiveTimeout{0};  // as last set on the socket; 0 = none
  std::thread m_thread;
  std::atomic<bool> m_stopping{false};
  std::atomic<bool> m_finished{false};
};

}  // namespace ger::server
