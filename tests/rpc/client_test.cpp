#include "rpc/client.h"

#include <gtest/gtest.h>

#include <asio.hpp>
#include <atomic>
#include <mutex>
#include <thread>

#include "base/exceptions.h"
#include "rpc/frame.h"
#include "rpc/message_codec.h"

namespace ger::rpc {
namespace {

// A scripted peer on a loopback port, serving one connection at a time. Methods:
//   Echo    answers its first argument as text
//   Break   closes the connection without answering
//   Silent  never answers (the connection stays open until the next one arrives)
//   BadId   answers with another id
//   Trickle answers as Echo, writing the reply frame one byte at a time
class FakeServer {
 public:
  FakeServer() : m_acceptor(m_io, {asio::ip::make_address("127.0.0.1"), 0}) {
    m_thread = std::thread([this] { run(); });
  }
  ~FakeServer() {
    m_stop = true;
    asio::io_context io;
    asio::ip::tcp::socket wake(io);
    asio::error_code ec;
    wake.connect({asio::ip::make_address("127.0.0.1"), port()}, ec);
    m_thread.join();
  }
  std::uint16_t port() const { return m_acceptor.local_endpoint().port(); }
  int connections() const { return m_connections; }
  std::optional<std::string> lastKey() {
    std::lock_guard lock(m_mutex);
    return m_lastKey;
  }

 private:
  void run() {
    while (!m_stop) {
      asio::ip::tcp::socket socket(m_io);
      asio::error_code ec;
      m_acceptor.accept(socket, ec);
      if (ec || m_stop) return;
      ++m_connections;
      serve(socket);
    }
  }

  void serve(asio::ip::tcp::socket& socket) {
    FrameReader reader;
    char buffer[4096];
    std::string body;
    for (;;) {
      asio::error_code ec;
      const std::size_t n = socket.read_some(asio::buffer(buffer), ec);
      if (ec) return;
      reader.append(buffer, n);
      while (reader.next(body) == FrameReader::Status::Frame) {
        const Request request = decodeRequest(body);
        {
          std::lock_guard lock(m_mutex);
          m_lastKey = request.key;
        }
        if (request.method == "Break") return;
        if (request.method == "Silent") continue;
        Reply reply{request.id, MethodResult::text(request.args.empty()
                                                       ? std::string()
                                                       : std::get<std::string>(request.args[0]))};
        if (request.method == "BadId") reply.id = *request.id + 100;
        const std::string frame = encodeReplyFrame(reply);
        if (request.method == "Trickle") {
          socket.set_option(asio::ip::tcp::no_delay(true), ec);
          for (std::size_t i = 0; i < frame.size() && !ec; ++i) {
            asio::write(socket, asio::buffer(frame.data() + i, 1), ec);
          }
        } else {
          asio::write(socket, asio::buffer(frame), ec);
        }
      }
    }
  }

  asio::io_context m_io;
  asio::ip::tcp::acceptor m_acceptor;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_connections{0};
  std::mutex m_mutex;
  std::optional<std::string> m_lastKey;
};

std::string socketErrorOf(Client& client, const std::string& method) {
  try {
    client.call("S", method, {std::string("x")});
  } catch (const ESocketError& e) {
    return e.Message();
  }
  return "no error";
}

TEST(ClientTest, CallsAndSendsTheKey) {
  FakeServer server;
  Client client("127.0.0.1", server.port());
  EXPECT_FALSE(client.connected());
  EXPECT_EQ(client.call("S", "Echo", {std::string("olá")}), MethodResult::text("olá"));
  EXPECT_TRUE(client.connected());
  EXPECT_EQ(server.lastKey(), std::nullopt);
  client.setKey("chave");
  EXPECT_EQ(client.call("S", "Echo", {std::string("2")}).string(), "2");
  EXPECT_EQ(server.lastKey(), std::optional<std::string>("chave"));
  EXPECT_EQ(server.connections(), 1);
}

// Each way a call can break fails that call with a clear message, closes the connection, and
// the next call connects again and succeeds.
TEST(ClientTest, BrokenCallFailsAndTheNextCallReconnects) {
  struct Case {
    const char* method;
    const char* message;
  };
  const Case cases[] = {
      {"Break", "foi interrompida durante a chamada Break"},
      {"Silent", "não respondeu a tempo à chamada Silent"},
      {"BadId", "Resposta inválida do servidor de aplicação à chamada BadId"},
  };
  FakeServer server;
  Client client("127.0.0.1", server.port());
  client.setTimeout(std::chrono::milliseconds(300));
  int expectedConnections = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    EXPECT_EQ(client.call("S", "Echo", {std::string("antes")}).string(), "antes");
    ++expectedConnections;
    const std::string message = socketErrorOf(client, c.method);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(client.call("S", "Echo", {std::string("depois")}).string(), "depois");
    ++expectedConnections;
    EXPECT_EQ(server.connections(), expectedConnections);
    client.disconnect();
  }
}

// One client's buffers are kept from call to call: requests and replies of very different
// sizes in turn (beyond the receive buffer, beyond what is kept, tiny, empty, arriving byte by
// byte) each come back exactly, so nothing of one message reaches the next.
TEST(ClientTest, MessagesOfAnySizeInTurnEachDecodeExactly) {
  struct Case {
    const char* method;
    std::size_t size;
  };
  const Case cases[] = {
      {"Echo", 300 * 1024}, {"Echo", 3},        {"Echo", 100 * 1024}, {"Echo", 0},
      {"Trickle", 40},      {"Echo", 70 * 1024}, {"Trickle", 2},      {"Echo", 1},
  };
  FakeServer server;
  Client client("127.0.0.1", server.port());
  char fill = 'a';
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.size));
    // A distinct text per call, with a mark at each end to catch a shifted or stale frame.
    std::string text(c.size, fill++);
    if (c.size >= 2) {
      text.front() = '<';
      text.back() = '>';
    }
    EXPECT_EQ(client.call("S", c.method, {text}), MethodResult::text(text));
  }
  EXPECT_EQ(server.connections(), 1);
}

TEST(ClientTest, NoServerGivesAClearConnectError) {
  std::uint16_t freePort = 0;
  {
    asio::io_context io;
    asio::ip::tcp::acceptor probe(io, {asio::ip::make_address("127.0.0.1"), 0});
    freePort = probe.local_endpoint().port();
  }
  Client client("127.0.0.1", freePort);
  try {
    client.call("S", "Echo");
    ADD_FAILURE() << "call without a server succeeded";
  } catch (const ESocketError& e) {
    EXPECT_NE(e.Message().find("Não foi possível conectar ao servidor de aplicação em 127.0.0.1:" +
                               std::to_string(freePort)),
              std::string::npos)
        << e.Message();
  }
  EXPECT_FALSE(client.connected());
}

}  // namespace
}  // namespace ger::rpc
