// Rows handed to a visitor as they are read carry the values query() gives, on both databases:
// stored values of every kind, expression columns, and an error in the middle of the rows.

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/exceptions.h"
#include "sql/connection.h"
#include "sql/dialect.h"
#include "support/database_test.h"

namespace ger::sql {
namespace {

// Keeps what it is handed, the values turned into Variants.
class Collect : public RowVisitor {
 public:
  std::vector<std::string> names;
  std::vector<Row> rows;
  std::size_t failAt = SIZE_MAX;  // row index at which the visitor itself raises

  void columns(const std::vector<FieldDef>& columns) override {
    for (const FieldDef& c : columns) names.push_back(c.name);
  }
  void row(std::span<const ColumnValue> values) override {
    if (rows.size() == failAt) throw std::runtime_error("visitor stops");
    Row row;
    for (const ColumnValue& v : values) row.push_back(v.toVariant());
    rows.push_back(std::move(row));
  }
};

class QueryRowsTest : public test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped()) return;
    const Dialect& d = db().dialect();
    db().execute("CREATE TABLE T (K " + d.columnType(FieldType::String, 4) + ", S " +
                 d.columnType(FieldType::String, 200000) + ", I " +
                 d.columnType(FieldType::Integer, 0) + ", F " + d.columnType(FieldType::Float, 0) +
                 ", D " + d.columnType(FieldType::DateTime, 0) + ")");
  }

  void insert(const std::string& key, const std::string& column, const Variant& value) {
    db().execute("INSERT INTO T (K, " + column + ") VALUES (:P_K, :P_V)",
                 {{"P_K", key}, {"P_V", value}});
  }

  // The same rows must come with the same kinds (Variant's == takes 5 and 5.0 as equal).
  static void expectSameRows(const std::vector<Row>& visited, const std::vector<Row>& queried) {
    ASSERT_EQ(visited.size(), queried.size());
    for (std::size_t r = 0; r < visited.size(); ++r) {
      ASSERT_EQ(visited[r].size(), queried[r].size());
      for (std::size_t c = 0; c < visited[r].size(); ++c) {
        SCOPED_TRACE("row " + std::to_string(r) + ", column " + std::to_string(c));
        EXPECT_EQ(visited[r][c].type(), queried[r][c].type());
        EXPECT_EQ(visited[r][c], queried[r][c]);
      }
    }
  }
};

TEST_P(QueryRowsTest, VisitedRowsAreTheRowsOfQuery) {
  const bool sqlite = kind() == DatabaseKind::SQLite;
  struct Stored {
    const char* column;
    Variant value;
    bool sqliteOnly;  // values PostgreSQL's typed columns refuse
  };
  const Stored stored[] = {
      {"S", Variant(), false},
      {"S", Variant("Ação \"dita\"\n"), false},
      {"S", Variant("   "), false},
      {"S", Variant(std::string(100000, 'x')), false},
      {"S", Variant(std::int64_t{12}), false},
      {"S", Variant(std::string("\xE7\xE3o")), true},  // not UTF-8
      {"I", Variant(std::int64_t{-9007199254740993}), false},
      {"I", Variant(2.5), true},
      {"I", Variant("abc"), true},
      {"F", Variant(std::int64_t{5}), false},
      {"F", Variant(0.1), false},
      {"F", Variant("1.5"), false},
      {"D", Variant("2024-01-31"), false},
      {"D", Variant("2024-01-31 12:30:15"), false},
      {"D", Variant(45292.5), true},  // a day number written by another tool
  };
  int key = 0;
  for (const Stored& s : stored) {
    if (s.sqliteOnly && !sqlite) continue;
    insert(std::to_string(key++), s.column, s.value);
  }
  // The expression columns: null in the first row, so typed by a later one.
  const std::string sql =
      "SELECT K, S, I, F, D, CASE WHEN K = '0' THEN NULL ELSE I END AS X, F * 2 AS Y FROM T "
      "ORDER BY K";
  Collect visited;
  db().queryRows(sql, {}, visited);
  const ResultSet queried = db().query(sql);
  std::vector<std::string> names;
  for (const FieldDef& c : queried.columns) names.push_back(c.name);
  EXPECT_EQ(visited.names, names);
  expectSameRows(visited.rows, queried.rows);
}

TEST_P(QueryRowsTest, BoundParametersSelectTheRows) {
  insert("A", "S", Variant("a"));
  insert("B", "S", Variant("b"));
  const std::string sql = "SELECT K, S FROM T WHERE K = :P_K";
  Collect visited;
  db().queryRows(sql, {{"P_K", "B"}}, visited);
  expectSameRows(visited.rows, db().query(sql, {{"P_K", "B"}}).rows);
  EXPECT_EQ(visited.rows.size(), 1u);
  Collect missing;
  EXPECT_THROW(db().queryRows(sql, {}, missing), EDatabaseError);
}

TEST_P(QueryRowsTest, ABadStoredDateStopsTheRowsWithTheErrorOfQuery) {
  if (kind() != DatabaseKind::SQLite) GTEST_SKIP() << "PostgreSQL's date columns hold dates only";
  insert("1", "D", Variant("2024-01-31"));
  insert("2", "D", Variant("ontem"));
  insert("3", "D", Variant("2024-02-01"));
  const std::string sql = "SELECT K, D FROM T ORDER BY K";
  std::string queryError;
  try {
    db().query(sql);
  } catch (const EDatabaseError& e) {
    queryError = e.what();
  }
  ASSERT_FALSE(queryError.empty());
  Collect visited;
  try {
    db().queryRows(sql, {}, visited);
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.what(), queryError);
  }
  EXPECT_EQ(visited.rows.size(), 1u);  // the rows before it were handed over
}

TEST_P(QueryRowsTest, AVisitorThatRaisesLeavesTheConnectionUsable) {
  insert("1", "S", Variant("a"));
  insert("2", "S", Variant("b"));
  const std::string sql = "SELECT K, S FROM T ORDER BY K";
  Collect stopping;
  stopping.failAt = 1;
  EXPECT_THROW(db().queryRows(sql, {}, stopping), std::runtime_error);
  // The statement was reset: it runs again from the start, and writes are not blocked.
  Collect again;
  db().queryRows(sql, {}, again);
  EXPECT_EQ(again.rows.size(), 2u);
  EXPECT_EQ(db().execute("DELETE FROM T"), 2);
}

INSTANTIATE_DATABASE_TEST(QueryRowsTest);

}  // namespace
}  // namespace ger::sql
