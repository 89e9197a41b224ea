// Saves that meet on the server at the same moment, over both databases: many clients saving
// a row that does not exist yet from the same original, and a save that the database aborts
// to break a deadlock.

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <functional>
#include <thread>

#include "server/delta_applier.h"
#include "server/server_fixture.h"

namespace ger::server::test {
namespace {

using namespace std::chrono_literals;

class ConcurrentSavesTest : public ServerTest {
 protected:
  static constexpr int kClients = 32;
  static constexpr int kRounds = 5;

  // Every client, already connected, sends its save at the same moment; the results by client.
  std::vector<rpc::MethodResult> race(const std::string& method,
                                      const std::function<Delta(int client)>& deltaOf) {
    std::vector<rpc::MethodResult> results(kClients);
    std::barrier start(kClients);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
      threads.emplace_back([&, i] {
        auto cl = client();
        const Delta delta = deltaOf(i);
        cl->call("Ger00400.rdmImposto", "GetParamGeral");  // connected before the race
        start.arrive_and_wait();
        results[static_cast<std::size_t>(i)] = cl->call("Ger00400.rdmImposto", method, {delta});
      });
    }
    for (auto& t : threads) t.join();
    return results;
  }

  // The one client whose save succeeded; every other got `refusal`.
  int onlyWinner(const std::vector<rpc::MethodResult>& results, const std::string& refusal) {
    int winner = -1;
    for (int i = 0; i < kClients; ++i) {
      const rpc::MethodResult& r = results[static_cast<std::size_t>(i)];
      if (r.ok()) {
        EXPECT_EQ(winner, -1) << "clients " << winner << " and " << i << " both succeeded";
        winner = i;
      } else {
        EXPECT_EQ(r.error(), refusal) << "client " << i;
      }
    }
    EXPECT_NE(winner, -1) << "no client succeeded";
    return winner;
  }
};

TEST_P(ConcurrentSavesTest, CompanyParametersOfANewPairHaveExactlyOneWinner) {
  startServer();
  const DataPacket rows = fetch("GetImposEmpre", {std::string("03")});
  std::vector<std::string> newPairs;
  for (const Row& row : rows.rows) {
    const std::string tax = at(rows, row, "CDIMPOSTO").toString();
    if (db().query("SELECT 1 FROM IMPOSEMPRE WHERE CDIMPOSTO = :T AND CDEMPRESA = '03'", {{"T", tax}}).empty())
      newPairs.push_back(tax);
    if (newPairs.size() == kRounds) break;
  }
  ASSERT_EQ(newPairs.size(), static_cast<std::size_t>(kRounds));
  for (const std::string& tax : newPairs) {
    SCOPED_TRACE("tax " + tax);
    const Row& original = rowWhere(rows, "CDIMPOSTO", tax);
    const auto results = race("SetImposEmpre", [&](int i) {
      return updateDelta(rows, original, {{"IDUTILREGESP", "S"}, {"VRALIQREGESP", double(i + 1)}});
    });
    const int winner = onlyWinner(results, kConflictMessage);
    if (winner < 0) continue;
    EXPECT_EQ(stored("IMPOSEMPRE", "VRALIQREGESP", {{"CDIMPOSTO", tax}, {"CDEMPRESA", "03"}}),
              Variant(double(winner + 1)));
  }
}

TEST_P(ConcurrentSavesTest, ANewTaxInsertedByManyHasExactlyOneWinner) {
  startServer();
  const DataPacket taxes = fetch("GetImposto");
  for (int round = 0; round < kRounds; ++round) {
    const std::string code = std::to_string(60 + round);
    SCOPED_TRACE("tax " + code);
    const auto results = race("SetImposto", [&](int i) {
      return insertDelta(taxes, makeRow(taxes, {{"CDIMPOSTO", code},
                                                {"NMIMPOSTO", "Novo do cliente " + std::to_string(i)}}));
    });
    const int winner = onlyWinner(results, "Já existe um registro de IMPOSTO com CDIMPOSTO \"" + code +
                                               "\". Nenhuma alteração foi gravada.");
    if (winner < 0) continue;
    EXPECT_EQ(stored("IMPOSTO", "NMIMPOSTO", {{"CDIMPOSTO", code}}).toString(),
              "Novo do cliente " + std::to_string(winner));
  }
}

// A save that waits for a row another transaction holds, while that transaction waits for a row
// the save holds: the database aborts the save, which the server runs again once the way is
// free, so the user sees it succeed.
TEST_P(ConcurrentSavesTest, ASaveAbortedByADeadlockIsRunAgain) {
  if (kind() != sql::DatabaseKind::PostgreSQL) {
    GTEST_SKIP() << "a save takes SQLite's write lock before it reads, so saves queue instead";
  }
  startServer();
  const DataPacket taxes = fetch("GetImposto");
  Delta both = updateDelta(taxes, rowWhere(taxes, "CDIMPOSTO", "03"), {{"NMIMPOSTO", "IPI de novo"}});
  both.changes.push_back(
      updateDelta(taxes, rowWhere(taxes, "CDIMPOSTO", "04"), {{"NMIMPOSTO", "PIS de novo"}}).changes[0]);
  // The test's side never runs the deadlock check first, so the save is the one aborted.
  db().execute("SET deadlock_timeout = '60s'");
  db().begin();
  db().execute("UPDATE IMPOSTO SET SGIMPOSTO = SGIMPOSTO WHERE CDIMPOSTO = '04'");
  rpc::MethodResult result;
  std::thread saver([&] { result = client()->call("Ger00400.rdmImposto", "SetImposto", {both}); });
  // Once the save holds tax 03 and waits for 04, close the cycle.
  bool waiting = false;
  for (int i = 0; i < 3000 && !waiting; ++i) {
    waiting = !db().query("SELECT 1 FROM pg_locks WHERE NOT granted").empty();
    if (!waiting) std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(waiting);
  // Returns only when the save's transaction was aborted and its lock on 03 released.
  EXPECT_EQ(db().execute("UPDATE IMPOSTO SET SGIMPOSTO = SGIMPOSTO WHERE CDIMPOSTO = '03'"), 1);
  db().rollback();
  saver.join();
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(stored("IMPOSTO", "NMIMPOSTO", {{"CDIMPOSTO", "03"}}).toString(), "IPI de novo");
  EXPECT_EQ(stored("IMPOSTO", "NMIMPOSTO", {{"CDIMPOSTO", "04"}}).toString(), "PIS de novo");
}

// A row saved for a tax that another transaction is deleting: the save waits for the delete and
// is then refused, instead of leaving a row without its tax.
TEST_P(ConcurrentSavesTest, ARowForATaxBeingDeletedIsRefused) {
  if (kind() != sql::DatabaseKind::PostgreSQL) {
    GTEST_SKIP() << "SQLite lets one transaction write at a time, so the two cannot overlap";
  }
  startServer();
  const DataPacket shape = fetch("GetBaseCalc", {false, std::string("16"), std::string("E"), std::string()});
  db().begin();
  db().execute("DELETE FROM IMPOSTO WHERE CDIMPOSTO = '16'");
  db().execute("DELETE FROM BASECALC WHERE CDIMPOSTO = '16'");
  std::atomic<bool> answered{false};
  rpc::MethodResult result;
  std::thread saver([&] {
    result = client()->call("Ger00400.rdmImposto", "SetBaseCalc",
                            {insertDelta(shape, makeRow(shape, {{"CDIMPOSTO", "16"}, {"NRSEQUBCALC", "9001"},
                                                                {"IDTIPOBCALC", "E"}}))});
    answered = true;
  });
  // The save either waits for the delete (a lock not granted) or has already answered.
  bool waiting = false;
  for (int i = 0; i < 3000 && !waiting && !answered; ++i) {
    waiting = !db().query("SELECT 1 FROM pg_locks WHERE NOT granted").empty();
    if (!waiting) std::this_thread::sleep_for(10ms);
  }
  db().commit();
  saver.join();
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("Imposto \"16\" não cadastrado"), std::string::npos) << result.error();
  EXPECT_TRUE(db().query("SELECT 1 FROM BASECALC WHERE CDIMPOSTO = '16'").empty());
}

INSTANTIATE_DATABASE_TEST(ConcurrentSavesTest);

}  // namespace
}  // namespace ger::server::test
