/*
 * Checks that a Transaction keeps its changes only after commit() and otherwise undoes them when
 * it goes out of scope. Each test writes keys to a small table, then looks at the row count and at
 * inTransaction(), or reads through a second connection.
 */
#include "sql/transaction.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/exceptions.h"
#include "support/database_test.h"

namespace ger::sql {
namespace {

class TransactionTest : public test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped()) return;
    // The primary key gives the tests a statement the database is sure to refuse: the same key
    // twice.
    db().execute("CREATE TABLE T (K VARCHAR(4) NOT NULL PRIMARY KEY)");
  }
  void add(const char* key) { db().execute("INSERT INTO T (K) VALUES (:K)", {{"K", key}}); }
  std::size_t rows() { return db().query("SELECT K FROM T").rows.size(); }
};

TEST_P(TransactionTest, CommittedChangesStayAndAreSeenByOthers) {
  {
    Transaction transaction(db());
    EXPECT_TRUE(db().inTransaction());
    add("A");
    add("B");
    transaction.commit();
    EXPECT_TRUE(transaction.committed());
  }
  EXPECT_FALSE(db().inTransaction());
  EXPECT_EQ(database().connect()->query("SELECT K FROM T").rows.size(), 2u);
}

TEST_P(TransactionTest, AnExceptionRollsEverythingBack) {
  // Written outside any transaction, so it must outlive the rollback and be the one row left.
  add("A");
  EXPECT_THROW(
      {
        Transaction transaction(db());
        add("B");
        add("C");
        throw std::runtime_error("falha no meio");
      },
      std::runtime_error);
  EXPECT_FALSE(db().inTransaction());
  EXPECT_EQ(rows(), 1u);
}

TEST_P(TransactionTest, AFailedStatementRollsBackTheWholeTransaction) {
  EXPECT_THROW(
      {
        Transaction transaction(db());
        add("A");
        add("A");  // duplicate key: the database refuses it
        transaction.commit();
      },
      EDatabaseError);
  EXPECT_FALSE(db().inTransaction());
  EXPECT_EQ(rows(), 0u);
  // The connection goes on working.
  add("B");
  EXPECT_EQ(rows(), 1u);
}

TEST_P(TransactionTest, CommitAfterAFailedStatementIsAnErrorNotASilentLoss) {
  Transaction transaction(db());
  add("A");
  // The error is caught while the transaction object is still alive, so the commit below is really
  // tried.
  EXPECT_THROW(add("A"), EDatabaseError);
  // SQLite keeps the rest of the transaction and commits it; PostgreSQL has aborted it and
  // must say so instead of reporting success.
  if (kind() == DatabaseKind::PostgreSQL) {
    // PostgreSQL answers COMMIT in an aborted transaction with a rollback and no error, so
    // commit() has to notice this itself.
    EXPECT_THROW(transaction.commit(), EDatabaseError);
    EXPECT_EQ(rows(), 0u);
  } else {
    transaction.commit();
    EXPECT_EQ(rows(), 1u);
  }
  EXPECT_FALSE(db().inTransaction());
}

TEST_P(TransactionTest, NestedBeginIsRefused) {
  Transaction transaction(db());
  EXPECT_THROW(Transaction inner(db()), EDatabaseError);
  // The refused inner one must not end the outer transaction.
  EXPECT_TRUE(db().inTransaction());
}

TEST_P(TransactionTest, UncommittedChangesAreInvisibleToOtherConnections) {
  // Connected before the insert, so the same connection sees the state on both sides of the
  // commit.
  auto other = database().connect();
  Transaction transaction(db());
  add("A");
  EXPECT_EQ(other->query("SELECT K FROM T").rows.size(), 0u);
  transaction.commit();
  EXPECT_EQ(other->query("SELECT K FROM T").rows.size(), 1u);
}

INSTANTIATE_DATABASE_TEST(TransactionTest);

}  // namespace
}  // namespace ger::sql
