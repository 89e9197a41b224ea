// Several connections writing the same database at once: writers wait for each other's
// transactions instead of failing, and nothing is lost.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "sql/transaction.h"
#include "support/database_test.h"

namespace ger::sql {
namespace {

class ConcurrencyTest : public test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped()) return;
    db().execute("CREATE TABLE T (K VARCHAR(10) NOT NULL PRIMARY KEY, N INTEGER)");
    db().execute("CREATE TABLE C (K VARCHAR(1) NOT NULL PRIMARY KEY, N INTEGER)");
    db().execute("INSERT INTO C (K, N) VALUES ('x', 0)");
  }
};

TEST_P(ConcurrencyTest, WritersOnTwoConnectionsAllSucceed) {
  constexpr int kWriters = 4;
  constexpr int kTransactions = 25;
  std::atomic<int> failures{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      try {
        auto connection = database().connect();
        for (int t = 0; t < kTransactions; ++t) {
          Transaction transaction(*connection);
          connection->execute("INSERT INTO T (K, N) VALUES (:K, :N)",
                              {{"K", std::to_string(w) + "-" + std::to_string(t)}, {"N", t}});
          // Every writer also changes the same row: the write lock is truly contended.
          connection->execute("UPDATE C SET N = N + 1 WHERE K = 'x'");
          transaction.commit();
        }
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        ++failures;
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(db().query("SELECT K FROM T").rows.size(),
            static_cast<std::size_t>(kWriters * kTransactions));
  EXPECT_EQ(db().query("SELECT N FROM C").rows.at(0).at(0),
            Variant(std::int64_t{kWriters * kTransactions}));
}

TEST_P(ConcurrencyTest, ASecondWriterWaitsForTheFirstToCommit) {
  auto other = database().connect();
  std::atomic<bool> secondDone{false};
  std::thread second;
  {
    Transaction first(db());
    db().execute("UPDATE C SET N = 10 WHERE K = 'x'");
    second = std::thread([&] {
      try {
        Transaction transaction(*other);
        other->execute("UPDATE C SET N = N + 1 WHERE K = 'x'");
        transaction.commit();
        secondDone = true;
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    });
    first.commit();
  }
  second.join();
  EXPECT_TRUE(secondDone.load());
  // The second writer saw the first one's committed value, whichever started its update first.
  EXPECT_EQ(db().query("SELECT N FROM C").rows.at(0).at(0), Variant(std::int64_t{11}));
}

INSTANTIATE_DATABASE_TEST(ConcurrencyTest);

}  // namespace
}  // namespace ger::sql
