#include "support/test_database.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <random>

#include "base/exceptions.h"

namespace ger::test {

namespace {

// The same URL with another database name (the path after the authority).
std::string withDatabase(const std::string& url, const std::string& name) {
  const auto authority = url.find("://");
  const auto slash = url.find('/', authority == std::string::npos ? 0 : authority + 3);
  const auto query = url.find('?', slash == std::string::npos ? 0 : slash);
  const std::string base = slash == std::string::npos ? url.substr(0, query) : url.substr(0, slash);
  const std::string rest = query == std::string::npos ? "" : url.substr(query);
  return base + "/" + name + rest;
}

std::string uniqueDatabaseName() {
  static std::atomic<int> counter{0};
  std::random_device random;
  return "impostos_t" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
         std::to_string(random() % 1000000);
}

}  // namespace

std::optional<std::string> postgresTestUrl() {
  const char* url = std::getenv("IMPOSTOS_TEST_PG_URL");
  if (!url || !*url) return std::nullopt;
  return std::string(url);
}

TestDatabase::TestDatabase(sql::DatabaseKind kind) : m_kind(kind) {
  if (kind == sql::DatabaseKind::SQLite) {
    m_dir = std::make_unique<TempDir>();
    m_url = "sqlite:" + (m_dir->path() / "impostos.db").string();
    return;
  }
  const auto admin = postgresTestUrl();
  if (!admin) throw EDatabaseError("IMPOSTOS_TEST_PG_URL is not set");
  m_name = uniqueDatabaseName();
  // The name is made here of letters, digits and underscores only, so it can stand in the text.
  sql::openDatabase(*admin)->execute("CREATE DATABASE " + m_name);
  m_url = withDatabase(*admin, m_name);
}

TestDatabase::~TestDatabase() {
  if (m_name.empty()) return;
  try {
    sql::openDatabase(*postgresTestUrl())->execute("DROP DATABASE IF EXISTS " + m_name +
                                                   " WITH (FORCE)");
  } catch (...) {
    // A database left behind disappears with the throw-away cluster.
  }
}

std::unique_ptr<sql::Connection> TestDatabase::connect() const { return sql::openDatabase(m_url); }

}  // namespace ger::test
