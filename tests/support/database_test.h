#pragma once
// A test fixture over both database kinds: each test gets a fresh database and a connection to
// it; PostgreSQL cases are skipped when no test cluster is configured.
//
//   class MyTest : public ger::test::DatabaseTest {};
//   TEST_P(MyTest, Works) { db().execute(...); }
//   INSTANTIATE_DATABASE_TEST(MyTest);

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sql/connection.h"
#include "support/test_database.h"

namespace ger::test {

class DatabaseTest : public ::testing::TestWithParam<sql::DatabaseKind> {
 protected:
  void SetUp() override;
  void TearDown() override;

  sql::DatabaseKind kind() const { return GetParam(); }
  // The test's own connection.
  sql::Connection& db() { return *m_connection; }
  // The database behind it (its URL, further connections).
  const TestDatabase& database() const { return *m_database; }

 private:
  std::unique_ptr<TestDatabase> m_database;
  std::unique_ptr<sql::Connection> m_connection;
};

// "SQLite" / "PostgreSQL", for test names.
std::string databaseKindTestName(const ::testing::TestParamInfo<sql::DatabaseKind>& info);

}  // namespace ger::test

#define INSTANTIATE_DATABASE_TEST(Fixture)                                                   \
  INSTANTIATE_TEST_SUITE_P(Databases, Fixture,                                               \
                           ::testing::Values(::ger::sql::DatabaseKind::SQLite,               \
                                             ::ger::sql::DatabaseKind::PostgreSQL),          \
                           ::ger::test::databaseKindTestName)
