/*
 * Checks the per-table change counters by writing through one connection or process and reading
 * the counts through another. The cases cover which table's counter moves, when an uncommitted
 * change becomes visible, what repeating createSchema does to existing counts, and whether two
 * writers can block each other. Tests other than the one for an older database call createSchema
 * first, since it sets up the counters they read.
 */
#include "sql/change_counters.h"

#include <gtest/gtest.h>

#include <thread>

#include "sql/connection.h"
#include "sql/dialect.h"
#include "sql/schema.h"
#include "sql/transaction.h"
#include "support/database_test.h"
#include "support/other_writer.h"

namespace ger::sql {
namespace {

class ChangeCountersTest : public test::DatabaseTest {
 protected:
  // at() throws for a table without a counter, so a missing counter fails the test instead of
  // reading as 0.
  std::int64_t counter(const std::string& table) { return readChangeCounters(db()).at(table); }
  void otherWrite(const std::string& sql) { test::writeFromAnotherProcess(database(), sql); }
};

TEST_P(ChangeCountersTest, EveryTableOfTheSchemaHasACounterFromTheStart) {
  createSchema(db());
  const auto counters = readChangeCounters(db());
  // Equal sizes, together with the lookup of each table below, rule out counters for tables
  // outside the schema.
  EXPECT_EQ(counters.size(), schema().size());
  for (const TableDef& table : schema()) {
    SCOPED_TRACE(table.name);
    ASSERT_EQ(counters.count(table.name), 1u);
    EXPECT_EQ(counters.at(table.name), 0);
  }
}

TEST_P(ChangeCountersTest, AnotherProgramsWritesMoveTheCounterOfTheTableWrittenOnly) {
  createSchema(db());
  struct Case {
    const char* what;
    std::string sql;
  };
  // The order matters: the update and the delete need row 01 from the first insert, and the last
  // case needs rows 02 and 03 to remove.
  const std::vector<Case> cases = {
      {"insert", "INSERT INTO ENCARGO (CDENCARGO, NMENCARGO) VALUES ('01', 'Frete')"},
      {"update", "UPDATE ENCARGO SET NMENCARGO = 'Seguro' WHERE CDENCARGO = '01'"},
      {"delete", "DELETE FROM ENCARGO WHERE CDENCARGO = '01'"},
      {"rows of one statement", "INSERT INTO ENCARGO (CDENCARGO, NMENCARGO) VALUES ('02', 'A'), "
                                "('03', 'B')"},
      {"truncate", kind() == DatabaseKind::PostgreSQL ? "TRUNCATE ENCARGO"
                                                      : "DELETE FROM ENCARGO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = readChangeCounters(db());
    otherWrite(c.sql);
    const auto after = readChangeCounters(db());
    // Growth is enough here, so a statement that writes two rows may add one or more.
    EXPECT_GT(after.at("ENCARGO"), before.at("ENCARGO"));
    for (const auto& [table, count] : before) {
      if (table != "ENCARGO") {
        EXPECT_EQ(after.at(table), count) << table;
      }
    }
  }
}

TEST_P(ChangeCountersTest, OnlyCommittedChangesCount) {
  createSchema(db());
  {
    // The scope ends without a commit, so the insert is rolled back and the count read after it
    // must still be 0.
    Transaction transaction(db());
    db().execute("INSERT INTO EMPRESA (CDEMPRESA, NMEMPRESA) VALUES ('01', 'Matriz')");
    // Not committed: a reader elsewhere must not take the count for data it cannot see yet.
    EXPECT_EQ(readChangeCounters(*database().connect()).at("EMPRESA"), 0);
  }
  EXPECT_EQ(counter("EMPRESA"), 0);
  Transaction transaction(db());
  db().execute("INSERT INTO EMPRESA (CDEMPRESA, NMEMPRESA) VALUES ('01', 'Matriz')");
  transaction.commit();
  EXPECT_GT(counter("EMPRESA"), 0);
}

TEST_P(ChangeCountersTest, ADatabaseMadeBeforeTheCountersGetsThemAtTheNextSetUp) {
  // Creating the tables straight from their SQL bypasses createSchema and leaves a database with
  // data but no counter table.
  for (const TableDef& table : schema()) db().execute(createTableSql(table, db().dialect()));
  db().execute("INSERT INTO ENCARGO (CDENCARGO, NMENCARGO) VALUES ('01', 'Frete')");
  ASSERT_FALSE(db().tableExists(kChangeCounterTable));

  EXPECT_TRUE(createSchema(db()).empty()) << "no table of the register was missing";
  // The row stored before the set-up is not counted; the first later write takes the counter from
  // 0 to 1.
  EXPECT_EQ(counter("ENCARGO"), 0);
  otherWrite("UPDATE ENCARGO SET NMENCARGO = 'Seguro' WHERE CDENCARGO = '01'");
  EXPECT_EQ(counter("ENCARGO"), 1);
}

TEST_P(ChangeCountersTest, ASecondSetUpKeepsTheCountsAndCountsEachChangeOnce) {
  createSchema(db());
  otherWrite("INSERT INTO ENCARGO (CDENCARGO, NMENCARGO) VALUES ('01', 'Frete')");
  ASSERT_EQ(counter("ENCARGO"), 1);
  // The set-up is repeated from a fresh connection and from the one that made the schema.
  createSchema(*database().connect());
  createSchema(db());
  EXPECT_EQ(counter("ENCARGO"), 1);
  // A trigger made twice would count this one change twice.
  otherWrite("UPDATE ENCARGO SET NMENCARGO = 'Seguro' WHERE CDENCARGO = '01'");
  EXPECT_EQ(counter("ENCARGO"), 2);
}

TEST_P(ChangeCountersTest, AWriterHoldingRowsNeverWaitsForTheCounterOfAnotherWriter) {
  if (kind() == DatabaseKind::SQLite) GTEST_SKIP() << "SQLite's writers take turns as a whole";
  createSchema(db());
  otherWrite("INSERT INTO ENCARGO (CDENCARGO, NMENCARGO) VALUES ('01', 'A'), ('02', 'B')");
  // Taken as a baseline because the two-row insert has already moved the counter by an amount this
  // test does not fix.
  const std::int64_t start = counter("ENCARGO");
  auto first = database().connect();
  auto second = database().connect();
  // A wait for the counter would end in an error here rather than hold the test.
  second->execute("SET lock_timeout = '10s'");
  Transaction firstTransaction(*first);
  first->execute("UPDATE ENCARGO SET NMENCARGO = 'A1' WHERE CDENCARGO = '01'");
  Transaction secondTransaction(*second);
  // A counter moved as each row is written would be held by the first writer now.
  EXPECT_NO_THROW(second->execute("UPDATE ENCARGO SET NMENCARGO = 'B2' WHERE CDENCARGO = '02'"));
  // The first writer now waits for the second's row; the second must be able to commit.
  std::thread firstGoesOn([&] {
    // This update blocks until the second writer ends its transaction, so it needs a thread of its
    // own; on the test's thread the commit below would not be reached.
    first->execute("UPDATE ENCARGO SET NMENCARGO = 'B1' WHERE CDENCARGO = '02'");
    firstTransaction.commit();
  });
  EXPECT_NO_THROW(secondTransaction.commit());
  // Joining first makes sure both commits are done before the counter is read.
  firstGoesOn.join();
  EXPECT_GT(counter("ENCARGO"), start);
}

INSTANTIATE_DATABASE_TEST(ChangeCountersTest);

}  // namespace
}  // namespace ger::sql
