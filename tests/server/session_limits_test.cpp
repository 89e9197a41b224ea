// What a server holds for its clients, over both databases: peers that never send a valid
// request are closed after the first-request timeout and never take a database connection;
// the database connections are a pool shared by all, and a request that finds them all busy is
// told so; the number of connected clients is bounded.

#include <gtest/gtest.h>

#include <thread>

#include "rpc/message_codec.h"
#include "server/server_fixture.h"

namespace ger::server::test {
namespace {

using namespace std::chrono_literals;

const char* const kKey = "chave-dos-testes";

class SessionLimitsTest : public ServerTest {
 protected:
  static std::string requestFrame(std::int64_t id, std::optional<std::string> key = kKey) {
    rpc::Request r = request(id, "GetParamGeral");
    r.key = std::move(key);
    return rpc::encodeRequestFrame(r);
  }

  // Whether `connection` gets an answer to a request with the key.
  static bool answers(RawConnection& connection, std::int64_t id) {
    connection.send(requestFrame(id));
    const auto reply = connection.readReply(5s);
    return reply && reply->id == id && reply->result.ok();
  }

  // Whether a new connection is served, trying a bounded number of times while the server
  // frees the slots of connections that ended.
  bool aNewClientIsServed() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      RawConnection connection(port());
      if (answers(connection, 1000 + attempt)) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }
};

TEST_P(SessionLimitsTest, PeersWithoutAValidRequestAreClosedAndHoldNoDatabaseConnection) {
  ServerOptions options;
  options.key = kKey;
  options.firstRequestTimeout = 300ms;
  options.maxSessions = 12;
  startServer(options);
  RawConnection valid(port());
  ASSERT_TRUE(answers(valid, 1));
  std::vector<std::unique_ptr<RawConnection>> silent;
  for (int i = 0; i < 10; ++i) silent.push_back(std::make_unique<RawConnection>(port()));
  RawConnection wrongKey(port());
  wrongKey.send(requestFrame(2, std::string("outra-chave")));
  const auto refusal = wrongKey.readReply();
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->result.error().find("Acesso negado"), std::string::npos);

  for (auto& peer : silent) EXPECT_TRUE(peer->closedByServer(10s));
  EXPECT_TRUE(wrongKey.closedByServer(10s));
  // Only the valid request took a database connection.
  EXPECT_EQ(openedConnections(), 1);
  // The authenticated connection is kept past the timeout, and the freed slots serve others.
  EXPECT_TRUE(answers(valid, 3));
  EXPECT_TRUE(aNewClientIsServed());
}

TEST_P(SessionLimitsTest, ARequestThatFindsEveryDatabaseConnectionBusyIsToldSo) {
  ServerOptions options;
  options.databaseConnections = 1;
  options.connectionWait = 200ms;
  startServer(options);
  const DataPacket taxes = fetch("GetImposto");
  const Delta rename = updateDelta(taxes, rowWhere(taxes, "CDIMPOSTO", "03"), {{"NMIMPOSTO", "IPI à espera"}});
  // The test's transaction holds tax 03, so a save of it keeps the one connection waiting.
  db().begin();
  db().execute("UPDATE IMPOSTO SET SGIMPOSTO = SGIMPOSTO WHERE CDIMPOSTO = '03'");
  rpc::MethodResult saved;
  std::thread saver([&] { saved = client()->call("Ger00400.rdmImposto", "SetImposto", {rename}); });
  auto other = client();
  std::string busy;
  for (int i = 0; i < 500 && busy.empty(); ++i) {
    const rpc::MethodResult r = other->call("Ger00400.rdmImposto", "GetParamGeral");
    if (!r.ok()) busy = r.error();
    else std::this_thread::sleep_for(10ms);
  }
  db().rollback();
  saver.join();
  EXPECT_EQ(busy, "Servidor ocupado; tente novamente.");
  EXPECT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(stored("IMPOSTO", "NMIMPOSTO", {{"CDIMPOSTO", "03"}}).toString(), "IPI à espera");
  EXPECT_TRUE(other->call("Ger00400.rdmImposto", "GetParamGeral").ok());
  EXPECT_EQ(openedConnections(), 1);
}

TEST_P(SessionLimitsTest, ConnectionsBeyondMaxSessionsAreClosed) {
  ServerOptions options;
  options.key = kKey;
  options.maxSessions = 2;
  startServer(options);
  auto first = std::make_unique<RawConnection>(port());
  RawConnection second(port());
  ASSERT_TRUE(answers(*first, 1));
  ASSERT_TRUE(answers(second, 2));
  RawConnection third(port());
  third.send(requestFrame(3));
  EXPECT_FALSE(third.readReply(5s));
  EXPECT_TRUE(third.closedByServer(10s));
  // A slot that frees up serves the next client; the idle one is still served.
  first.reset();
  EXPECT_TRUE(aNewClientIsServed());
  EXPECT_TRUE(answers(second, 4));
}

INSTANTIATE_DATABASE_TEST(SessionLimitsTest);

}  // namespace
}  // namespace ger::server::test
