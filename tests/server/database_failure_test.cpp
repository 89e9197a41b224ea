// Failures the database reports: a transaction it aborted to let another through is run again,
// whole; what is finally reported is the register's own message, never the database's text.

#include "server/database_failure.h"

#include <gtest/gtest.h>

#include "sql/transaction.h"
#include "support/database_test.h"

namespace ger::server::test {
namespace {

class DatabaseFailureTest : public ger::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped()) return;
    db().execute("CREATE TABLE T (K VARCHAR(4) NOT NULL PRIMARY KEY, N INTEGER)");
  }

  // One attempt: inserts a row in a transaction, then fails with `failure` while attempts
  // are fewer than `failing`.
  rpc::MethodResult attempt(int& made, int failing, sql::DatabaseFailure failure) {
    ++made;
    sql::Transaction transaction(db());
    db().execute("INSERT INTO T (K, N) VALUES ('a', :N)", {{"N", made}});
    if (made <= failing) throw sql::DatabaseError(failure, "aborted on purpose");
    transaction.commit();
    return rpc::MethodResult::packets({});
  }
};

TEST_P(DatabaseFailureTest, ATransientFailureRunsTheWholeTransactionAgain) {
  for (const auto failure : {sql::DatabaseFailure::Deadlock, sql::DatabaseFailure::SerializationFailure}) {
    SCOPED_TRACE(static_cast<int>(failure));
    db().execute("DELETE FROM T");
    int made = 0;
    // Each attempt inserts the same key: a retry that kept the earlier attempt's row would fail.
    EXPECT_TRUE(retryTransient([&] { return attempt(made, kTransactionAttempts - 1, failure); }).ok());
    EXPECT_EQ(made, kTransactionAttempts);
    EXPECT_EQ(db().query("SELECT N FROM T").rows, (std::vector<Row>{{Variant(std::int64_t{made})}}));
  }
}

TEST_P(DatabaseFailureTest, OtherFailuresAndTheLastAttemptsAreReported) {
  struct Case {
    sql::DatabaseFailure failure;
    int attempts;  // made before the failure is let through
  };
  const Case cases[] = {{sql::DatabaseFailure::Deadlock, kTransactionAttempts},
                        {sql::DatabaseFailure::DuplicateKey, 1},
                        {sql::DatabaseFailure::Busy, 1},
                        {sql::DatabaseFailure::Other, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.failure));
    int made = 0;
    EXPECT_THROW(retryTransient([&] { return attempt(made, 100, c.failure); }), sql::DatabaseError);
    EXPECT_EQ(made, c.attempts);
    EXPECT_TRUE(db().query("SELECT N FROM T").empty());
    EXPECT_FALSE(db().inTransaction());
  }
}

INSTANTIATE_DATABASE_TEST(DatabaseFailureTest);

// The database's own text names hosts, ports, constraints and processes: none of it is shown.
TEST(DatabaseFailureMessage, IsTheRegistersOwnForEveryFailure) {
  const std::string raw =
      "ERROR:  deadlock detected DETAIL:  Process 4711 waits for ShareLock on transaction 99; "
      "duplicate key value violates unique constraint \"imposemp_pkey\" connection to server at "
      "\"db.interno\", port 5432 failed";
  struct Case {
    sql::DatabaseFailure failure;
    const char* start;
  };
  const Case cases[] = {
      {sql::DatabaseFailure::DuplicateKey, "Já existe um registro"},
      {sql::DatabaseFailure::Deadlock, "A gravação coincidiu com a de outro usuário"},
      {sql::DatabaseFailure::SerializationFailure, "A gravação coincidiu com a de outro usuário"},
      {sql::DatabaseFailure::Busy, "O banco de dados está ocupado"},
      {sql::DatabaseFailure::Unavailable, "O banco de dados não está acessível"},
      {sql::DatabaseFailure::Other, "Erro no banco de dados ao executar SetImposEmpre"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const std::string message = databaseFailureMessage("SetImposEmpre", sql::DatabaseError(c.failure, raw));
    EXPECT_EQ(message.rfind(c.start, 0), 0u) << message;
    for (const char* leaked : {"4711", "imposemp_pkey", "db.interno", "5432", "ERROR", "deadlock"}) {
      EXPECT_EQ(message.find(leaked), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace ger::server::test
