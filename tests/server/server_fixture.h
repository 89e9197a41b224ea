#pragma once
// A server listening on a free loopback port inside the test process, over the test's demo
// database, and a raw connection to it for the tests that need to send malformed bytes.

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "rpc/client.h"
#include "rpc/message.h"
#include "server/demo_fixture.h"
#include "server/listener.h"

namespace ger::server::test {

class ServerTest : public DemoDatabaseTest {
 protected:
  void TearDown() override;

  void startServer(std::optional<std::string> key = std::nullopt,
                   std::chrono::milliseconds ioTimeout = std::chrono::seconds(30));
  // The server with these options (their database is the test's).
  void startServer(ServerOptions options);
  void stopServer();
  std::uint16_t port() const { return m_port; }
  // How many database connections the server has opened so far.
  int openedConnections() const { return m_opened; }

  // A client of the running server (bounded waits, so a hang fails the test).
  std::unique_ptr<rpc::Client> client(std::optional<std::string> key = std::nullopt);

 private:
  std::unique_ptr<Listener> m_listener;
  std::thread m_thread;
  std::uint16_t m_port = 0;
  std::atomic<int> m_opened{0};
};

// A plain TCP connection that sends any bytes and reads framed replies, each wait bounded.
class RawConnection {
 public:
  explicit RawConnection(std::uint16_t port);
  void send(const std::string& bytes);
  // The next reply; nullopt when the server closed the connection (or nothing came in time).
  std::optional<rpc::Reply> readReply(std::chrono::milliseconds wait = std::chrono::seconds(10));
  // Whether the server closes the connection within `wait` (reading and dropping any bytes).
  bool closedByServer(std::chrono::milliseconds wait);

 private:
  bool readSome(std::chrono::milliseconds wait, std::string& into);

  asio::io_context m_io;
  asio::ip::tcp::socket m_socket{m_io};
  std::string m_pending;
  bool m_closed = false;
};

// Sends one request body in a frame and returns the error of its reply, which must answer `id`
// with a failure; the test fails (and the text is empty) otherwise.
std::string refusalOf(RawConnection& connection, const std::string& body,
                      std::optional<std::int64_t> id);

// A request to the register's data module.
rpc::Request request(std::int64_t id, const std::string& method,
                     std::vector<rpc::Argument> args = {});

}  // namespace ger::server::test
