// The ger-appserver program itself: its command line, its key file, and a SIGKILL in the middle
// of saves followed by a restart on the same database.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "base/exceptions.h"
#include "rpc/client.h"
#include "server/demo_fixture.h"
#include "support/running_server.h"
#include "support/temp_dir.h"

namespace ger::server::test {
namespace {

using ger::test::RunningServer;

class AppServerProcessTest : public DemoDatabaseTest {
 protected:
  // Makes a new client per call, so tests can mix keys and threads without sharing one. Leaving
  // out the key sets an empty optional, which is how the test of the key file sends a call without
  // a key.
  std::unique_ptr<rpc::Client> client(std::uint16_t port, std::optional<std::string> key = {}) {
    auto c = std::make_unique<rpc::Client>("127.0.0.1", port);
    c->setTimeout(std::chrono::seconds(30));
    c->setKey(std::move(key));
    return c;
  }
};

TEST_P(AppServerProcessTest, AnnouncesItsPortAndServes) {
  RunningServer server(GER_APPSERVER, database().url());
  EXPECT_GT(server.port(), 0);
  auto cl = client(server.port());
  const rpc::MethodResult result = cl->call("Ger00400.rdmImposto", "GetImposto");
  ASSERT_TRUE(result.ok()) << result.error();
  // Compared with a direct query, so the test does not depend on how many taxes the demo data
  // holds.
  EXPECT_EQ(result.data().at(0).rows.size(), db().query("SELECT CDIMPOSTO FROM IMPOSTO").rows.size());
}

TEST_P(AppServerProcessTest, KeyFileIsRequiredAndNeverShown) {
  ger::test::TempDir dir;
  const std::string keyFile = (dir.path() / "chave").string();
  {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the server reads it.
    std::ofstream(keyFile) << "k3y-de-teste-7f3a\n";
  }
  chmod(keyFile.c_str(), 0600);
  RunningServer server(GER_APPSERVER, database().url(), {"--key-file", keyFile});
  const rpc::MethodResult without = client(server.port())->call("Ger00400.rdmImposto", "GetParamGeral");
  ASSERT_FALSE(without.ok());
  // Looks for the first characters of the key only, so an error that shows just part of it fails
  // too.
  EXPECT_EQ(without.error().find("k3y"), std::string::npos);
  // The trailing line break of the file is not part of the key.
  EXPECT_TRUE(client(server.port(), "k3y-de-teste-7f3a")->call("Ger00400.rdmImposto", "GetParamGeral").ok());
  // The line break is dropped from the file's content, not from what a client sends, so a key sent
  // with one does not match.
  EXPECT_FALSE(client(server.port(), "k3y-de-teste-7f3a\n")->call("Ger00400.rdmImposto", "GetParamGeral").ok());
}

TEST_P(AppServerProcessTest, CommandLineMistakesAreExplained) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    bool listens;
  };
  // Most rows hold one mistake in an otherwise complete command line, so exit code 2 can be traced
  // to that argument. The last row is no mistake: --init does its work and ends with 0, without
  // listening.
  const Case cases[] = {
      {{}, 2, false},
      {{"--db", database().url()}, 2, false},
      {{"--db", database().url(), "--listen", "127.0.0.1:porta"}, 2, false},
      {{"--db", database().url(), "--listen", "127.0.0.1:0", "--key-file", "/nao/existe"}, 2, false},
      {{"--db", database().url(), "--listen", "127.0.0.1:0", "--verbose"}, 2, false},
      {{"--db", database().url(), "--listen", "127.0.0.1:0", "--db-connections", "0"}, 2, false},
      {{"--db", database().url(), "--listen", "127.0.0.1:0", "--max-sessions", "muitas"}, 2, false},
      {{"--db", database().url(), "--listen", "127.0.0.1:0", "--first-request-timeout", "-1"}, 2, false},
      {{"--db", database().url(), "--init"}, 0, false},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const ger::test::ProgramResult result = ger::test::runProgram(GER_APPSERVER, c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.output.find("listening on"), std::string::npos);
  }
}

// Clients keep saving deltas of two rows each while the server is killed. After the restart the
// database passes its integrity check, every acknowledged delta is there, no delta is there
// by halves, and the history holds the insert of exactly the rows that are there.
TEST_P(AppServerProcessTest, KilledWhileSavingLosesNothingAcknowledged) {
  // Serves as the column layout for the rows built below.
  const DataPacket shape = fetch("GetBaseCalc", {false, std::string("16"), std::string("E"), std::string()});
  constexpr int kClients = 4;
  // Guards the set, which four threads fill; the count is atomic because the main thread polls it
  // without the lock.
  std::mutex mutex;
  std::set<std::string> acknowledged;  // first sequence of each acknowledged delta
  std::atomic<int> acknowledgedCount{0};
  {
    // The inner scope destroys this server object before another one is started on the same
    // database.
    RunningServer server(GER_APPSERVER, database().url());
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&, c] {
        auto cl = client(server.port());
        for (int d = 0; d < 1000 && !stop; ++d) {
          // Gives each delta its own odd number, with the even one after it for the second row.
          // Client 0 starts at 0001 and 0002; client 3 ends at 7999 and 8000, so four digits are
          // enough and no two clients collide.
          const int first = (c * 1000 + d) * 2 + 1;
          char a[24], b[24];
          std::snprintf(a, sizeof a, "%04d", first);
          std::snprintf(b, sizeof b, "%04d", first + 1);
          Delta delta = insertDelta(shape, makeRow(shape, {{"CDIMPOSTO", "16"}, {"NRSEQUBCALC", a},
                                                           {"IDTIPOBCALC", "E"}}));
          delta.changes.push_back(
              {ChangeOp::Insert, {}, makeRow(shape, {{"CDIMPOSTO", "16"}, {"NRSEQUBCALC", b}, {"IDTIPOBCALC", "E"}})});
          try {
            // Only a reply that arrived counts. A save committed just before the kill may lack its
            // reply, so rows outside this set are allowed later, but missing ones are not.
            if (cl->call("Ger00400.rdmImposto", "SetBaseCalc", {delta}).ok()) {
              std::lock_guard lock(mutex);
              acknowledged.insert(a);
              ++acknowledgedCount;
            }
          } catch (const ESocketError&) {
            return;  // the server is gone
          }
        }
      });
    }
    // Kill once a good number of saves went through (bounded: at most 30 s of saving).
    for (int i = 0; i < 3000 && acknowledgedCount < 200; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The kill comes before the stop flag, so that clients are still saving when it strikes.
    server.kill();
    stop = true;
    // The threads use the server, the flag and the set by reference, so they must end before this
    // scope does.
    for (auto& t : clients) t.join();
  }
  // With nothing acknowledged, the check for lost saves would pass without testing anything.
  ASSERT_GT(acknowledgedCount.load(), 0);

  RunningServer restarted(GER_APPSERVER, database().url());
  auto verify = database().connect();
  if (kind() == sql::DatabaseKind::SQLite) {
    EXPECT_EQ(verify->query("PRAGMA integrity_check").rows.at(0).at(0).toString(), "ok");
  }
  // Takes in all rows of tax 16, so the comparisons below need a tax that had none before the
  // saves: an older row would have no insert in the history.
  std::set<std::string> present;
  for (const Row& row : verify->query("SELECT NRSEQUBCALC FROM BASECALC WHERE CDIMPOSTO = '16'").rows) {
    present.insert(row[0].toString());
  }
  for (const std::string& a : acknowledged) EXPECT_TRUE(present.count(a)) << a << " was acknowledged";
  for (const std::string& s : present) {
    const int n = std::stoi(s);
    char partner[24];
    // An odd number pairs with the next and an even one with the previous: 0007 with 0008, and
    // 0008 with 0007.
    std::snprintf(partner, sizeof partner, "%04d", n % 2 ? n + 1 : n - 1);
    EXPECT_TRUE(present.count(partner)) << s << " is there without " << partner;
  }
  // A multiset keeps repeats, so an insert recorded twice for one row fails the comparison.
  std::multiset<std::string> recorded;
  for (const Row& row : verify->query("SELECT DSCHAVE FROM HISTORICO WHERE NMTABELA = 'BASECALC'"
                                      " AND IDOPERACAO = 'I' AND CDIMPOSTO = '16'").rows) {
    recorded.insert(row[0].toString());
  }
  std::multiset<std::string> expectedHistory;
  for (const std::string& s : present) expectedHistory.insert("CDIMPOSTO=16;NRSEQUBCALC=" + s);
  EXPECT_EQ(recorded, expectedHistory);
  // The restarted server answers on the same data.
  const rpc::MethodResult rows = client(restarted.port())->call(
      "Ger00400.rdmImposto", "GetBaseCalc", {false, std::string("16"), std::string("E"), std::string()});
  ASSERT_TRUE(rows.ok());
  EXPECT_EQ(rows.data().at(0).rows.size(), present.size());
}

// A TEST_P body runs only through an instantiation such as this one.
INSTANTIATE_DATABASE_TEST(AppServerProcessTest);

}  // namespace
}  // namespace ger::server::test
