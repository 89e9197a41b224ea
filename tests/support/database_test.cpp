/*
 * Opens the database before its connection and releases them in the reverse order; a skipped case
 * has neither.
 */
#include "support/database_test.h"

namespace ger::test {

void DatabaseTest::SetUp() {
  // The skip leaves only this method, so a derived SetUp() must check IsSkipped() before using
  // db().
  if (kind() == sql::DatabaseKind::PostgreSQL && !postgresTestUrl())
    GTEST_SKIP() << "IMPOSTOS_TEST_PG_URL is not set (scripts/test.sh starts a cluster)";
  m_database = std::make_unique<TestDatabase>(kind());
  m_connection = m_database->connect();
}

void DatabaseTest::TearDown() {
  m_connection.reset();  // close before the database is dropped
  m_database.reset();
}

std::string databaseKindTestName(const ::testing::TestParamInfo<sql::DatabaseKind>& info) {
  return info.param == sql::DatabaseKind::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace ger::test
