/*
 * Runs a Listener on its own thread inside the test process and reaches it over loopback, through
 * an rpc::Client or a raw socket that frames messages by hand. startServer has to come before
 * port() or client() is used, because the port is known once the listener is open. The raw
 * connection turns asynchronous reads into bounded waits and gathers bytes until a whole reply can
 * be cut out.
 */
#include "server/server_fixture.h"

#include <gtest/gtest.h>

#include "rpc/frame.h"
#include "rpc/message_codec.h"

namespace ger::server::test {

// The server goes first, as its connection callback uses the database that the base class looks
// after.
void ServerTest::TearDown() {
  stopServer();
  DemoDatabaseTest::TearDown();
}

void ServerTest::startServer(std::optional<std::string> key, std::chrono::milliseconds ioTimeout) {
  ServerOptions options;
  options.key = std::move(key);
  options.ioTimeout = ioTimeout;
  startServer(std::move(options));
}

void ServerTest::startServer(ServerOptions options) {
  options.databaseUrl = database().url();
  const ger::test::TestDatabase* db = &database();
  m_listener = std::make_unique<Listener>(options, [this, db] {
    // Counted before connecting, so an attempt that throws counts too.
    ++m_opened;
    return db->connect();
  });
  m_listener->open();
  m_port = m_listener->port();
  m_thread = std::thread([this] { m_listener->run(); });
}

void ServerTest::stopServer() {
  if (!m_listener) return;
  // The thread is still inside m_listener->run(), so the listener may be destroyed only after the
  // join.
  m_listener->stop();
  m_thread.join();
  m_listener.reset();
}

std::unique_ptr<rpc::Client> ServerTest::client(std::optional<std::string> key) {
  auto c = std::make_unique<rpc::Client>("127.0.0.1", m_port);
  c->setTimeout(std::chrono::seconds(60));
  c->setKey(std::move(key));
  return c;
}

RawConnection::RawConnection(std::uint16_t port) {
  m_socket.connect({asio::ip::make_address("127.0.0.1"), port});
  m_socket.set_option(asio::ip::tcp::no_delay(true));
}

void RawConnection::send(const std::string& bytes) { asio::write(m_socket, asio::buffer(bytes)); }

bool RawConnection::readSome(std::chrono::milliseconds wait, std::string& into) {
  if (m_closed) return false;
  char buffer[65536];
  bool done = false;
  asio::error_code result;
  std::size_t received = 0;
  m_socket.async_read_some(asio::buffer(buffer), [&](const asio::error_code& ec, std::size_t n) {
    result = ec;
    received = n;
    done = true;
  });
  // A context that ran out of work stays stopped, and without the restart the next run would
  // return at once.
  m_io.restart();
  m_io.run_for(wait);
  if (!done) {
    // The handler writes to locals of this call, so the cancelled read must finish before
    // returning. m_closed stays false, which tells a timeout from a close.
    m_socket.cancel();
    m_io.restart();
    m_io.run();
    return false;
  }
  if (result) {
    m_closed = true;
    return false;
  }
  into.append(buffer, received);
  return true;
}

std::optional<rpc::Reply> RawConnection::readReply(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (m_pending.size() >= 4) {
      const std::uint32_t length = rpc::readFrameHeader(m_pending.data());
      // A header announcing 10 bytes needs 14 pending; bytes beyond them stay for the next reply.
      if (m_pending.size() >= 4 + length) {
        const rpc::Reply reply = rpc::decodeReply(std::string_view(m_pending).substr(4, length));
        m_pending.erase(0, 4 + length);
        return reply;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !readSome(left, m_pending)) return std::nullopt;
  }
}

bool RawConnection::closedByServer(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::string dropped;
  while (!m_closed) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // A failed read with m_closed still false means the time ran out.
    if (!readSome(left, dropped) && !m_closed) return false;
  }
  return true;
}

std::string refusalOf(RawConnection& connection, const std::string& body,
                      std::optional<std::int64_t> id) {
  connection.send(rpc::encodeFrame(body));
  const auto reply = connection.readReply();
  if (!reply) {
    ADD_FAILURE() << "no reply";
    return {};
  }
  EXPECT_EQ(reply->id, id);
  if (reply->result.ok()) {
    ADD_FAILURE() << "the request was served";
    return {};
  }
  return reply->result.error();
}

rpc::Request request(std::int64_t id, const std::string& method, std::vector<rpc::Argument> args) {
  rpc::Request r;
  r.id = id;
  r.server = "Ger00400.rdmImposto";
  r.method = method;
  r.args = std::move(args);
  return r;
}

}  // namespace ger::server::test
