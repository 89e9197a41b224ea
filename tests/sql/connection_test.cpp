/*
 * Runs one connection against a small table T and checks what callers depend on: values come back
 * with the type they went in with, parameters bind by name, failures carry a usable message and
 * class, and the connection keeps working after a full statement cache or a lost session. The
 * fixture builds T before each test, and most tests write through insert and read back through
 * select. Where SQLite and PostgreSQL behave differently, a test branches or skips on kind(). The
 * OpenDatabase tests at the end use no fixture and check the opening of a database itself.
 */
#include "sql/connection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "base/exceptions.h"
#include "sql/database_error.h"
#include "sql/dialect.h"
#include "sql/transaction.h"
#include "support/database_test.h"
#include "support/other_writer.h"

namespace ger::sql {
namespace {

class ConnectionTest : public test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // GTEST_SKIP in the base SetUp only leaves that function, so this override has to stop by
    // itself before it uses db().
    if (IsSkipped()) return;
    const Dialect& d = db().dialect();
    // The dialect spells the column types, so one statement serves both databases. K is declared
    // with size 4, so the tests keep their keys within four characters ("null", "zero", "m0").
    db().execute("CREATE TABLE T (K " + d.columnType(FieldType::String, 4) + " NOT NULL PRIMARY "
                 "KEY, S " + d.columnType(FieldType::String, 40) + ", I " +
                 d.columnType(FieldType::Integer, 0) + ", F " +
                 d.columnType(FieldType::Float, 0) + ", D " +
                 d.columnType(FieldType::DateTime, 0) + ")");
  }

  // Arguments left out stay null Variants and are stored as NULL. Exactly one row must be reported
  // as written. A database error is not caught here but passes to the caller, which the duplicate
  // key checks need.
  void insert(const std::string& key, Variant s, Variant i = {}, Variant f = {}, Variant d = {}) {
    EXPECT_EQ(db().execute("INSERT INTO T (K, S, I, F, D) VALUES (:P_K, :P_S, :P_I, :P_F, :P_D)",
                           {{"P_K", key}, {"P_S", s}, {"P_I", i}, {"P_F", f}, {"P_D", d}}),
              1);
  }

  // The key itself is not selected, so in the returned row index 0 is S, 1 is I, 2 is F and 3 is
  // D. If the key has no row, the failure is recorded and an empty Row comes back, so callers that
  // index the result at once must have inserted the key before.
  Row select(const std::string& key) {
    const ResultSet rs =
        db().query("SELECT S, I, F, D FROM T WHERE K = :P_K", {{"P_K", key}});
    EXPECT_EQ(rs.rows.size(), 1u);
    return rs.rows.empty() ? Row{} : rs.rows.front();
  }
};

TEST_P(ConnectionTest, ColumnsCarryNameTypeAndSize) {
  // T has no rows here, so names, types and sizes can only come from the statement's description,
  // not from values.
  const ResultSet rs = db().query("SELECT K, S, I, F, D FROM T");
  const std::vector<FieldDef> expected = {{"K", FieldType::String, 4},
                                          {"S", FieldType::String, 40},
                                          {"I", FieldType::Integer, 0},
                                          {"F", FieldType::Float, 0},
                                          {"D", FieldType::DateTime, 0}};
  EXPECT_EQ(rs.columns, expected);
  EXPECT_TRUE(rs.empty());
  // Column lookup ignores case and counts from zero: "f" finds F after K, S and I. An unknown name
  // gives -1 instead of an error.
  EXPECT_EQ(rs.columnIndex("f"), 3);
  EXPECT_EQ(rs.columnIndex("X"), -1);
}

TEST_P(ConnectionTest, EveryValueTypeRoundTrips) {
  struct Case {
    const char* key;
    Variant s, i, f, d;
  };
  // The values sit where a lossy path would show. 9007199254740993 is 2^53 + 1, which a double
  // would round to 9007199254740992; 0.1 + 0.2 needs 17 significant digits; 1.7976931348623157e308
  // is the largest finite double; and the smallest int64 has no positive counterpart. The date
  // 1899-12-30 is day number zero, which must not turn into null.
  const Case cases[] = {
      {"null", {}, {}, {}, {}},
      {"zero", "", std::int64_t{0}, 0.0, EncodeDateTime(1899, 12, 30)},
      {"pos", "Imposto sobre Circulação", std::int64_t{9007199254740993}, 0.1 + 0.2,
       EncodeDateTime(2024, 2, 29, 23, 59, 59)},
      {"neg", "  blank  ", std::int64_t{-42}, -1.5e-300, EncodeDateTime(1970, 1, 1, 0, 0, 1)},
      {"big", "ção ü € 漢", std::numeric_limits<std::int64_t>::min(), 1.7976931348623157e308,
       EncodeDateTime(2099, 12, 31, 12, 0, 0)},
  };
  for (const Case& c : cases) insert(c.key, c.s, c.i, c.f, c.d);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Row row = select(c.key);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0], c.s);
    // The type is compared as well as the value, so that a null read as zero or a number read as
    // text is reported as such.
    EXPECT_EQ(row[0].type(), c.s.type());
    EXPECT_EQ(row[1].type(), c.i.type());
    EXPECT_EQ(row[1], c.i);
    EXPECT_EQ(row[2].type(), c.f.type());
    if (!c.f.isNull()) {
      EXPECT_EQ(row[2].floating(), c.f.floating());  // bit-exact
    }
    EXPECT_EQ(row[3].type(), c.d.type());
    // Dates are compared as ISO text, which stops at whole seconds, so a tiny rounding difference
    // in the stored time does not count.
    if (!c.d.isNull()) {
      EXPECT_EQ(DateTimeToIso(row[3].dateTime()), DateTimeToIso(c.d.dateTime()));
    }
  }
}

TEST_P(ConnectionTest, MoreDistinctStatementsThanTheCacheKeepsStillRunCorrectly) {
  insert("A", "alfa", 1);
  // Each text differs (as the texts built per set of changed columns do); past the cache's
  // limit it starts afresh, and statements prepared before and after keep giving right answers.
  const int texts = static_cast<int>(kStatementCacheLimit) + 20;
  for (int n = 0; n < texts; ++n) {
    const ResultSet rs = db().query("SELECT I + " + std::to_string(n) + " FROM T WHERE K = :P_K",
                                    {{"P_K", std::string("A")}});
    ASSERT_EQ(rs.rows.size(), 1u) << n;
    EXPECT_EQ(rs.rows[0][0].toInt(), 1 + n);
  }
  EXPECT_EQ(select("A")[0], Variant("alfa"));
  // A transaction across the cache's renewal still commits what it wrote.
  {
    Transaction tx(db());
    db().execute("UPDATE T SET S = :P_S WHERE K = :P_K", {{"P_S", std::string("beta")}, {"P_K", std::string("A")}});
    // These texts differ from those of the first loop, so they fill the cache anew while the
    // transaction is open and its UPDATE has already been prepared.
    for (int n = 0; n < texts; ++n) db().query("SELECT " + std::to_string(n) + " FROM T");
    tx.commit();
  }
  EXPECT_EQ(select("A")[0], Variant("beta"));
}

TEST_P(ConnectionTest, SqlMetaCharactersInValuesAreStoredUnchanged) {
  // Each value would change the statement or end its literal if it were pasted into the SQL. The
  // one with :P_K, $1, ? and %s imitates placeholders, which must not be replaced inside a bound
  // value.
  const std::string values[] = {
      "'; DROP TABLE T; --", "a' OR '1'='1", "\"quoted\" \\ backslash", ":P_K :P_S $1 ? %s",
      "line\nbreak\ttab", "/* comment */ -- rest", "''''",
  };
  int n = 0;
  for (const std::string& value : values) insert("m" + std::to_string(n++), value);
  // Starting again at zero rebuilds the keys m0, m1 and so on in the order they were inserted.
  n = 0;
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    EXPECT_EQ(select("m" + std::to_string(n++))[0], Variant(value));
    // The same value finds its row when used as a condition.
    EXPECT_EQ(db().query("SELECT K FROM T WHERE S = :P_S", {{"P_S", value}}).rows.size(), 1u);
  }
  // Seven values must leave seven rows: the table still exists, and no value has added or removed
  // a row.
  EXPECT_EQ(db().query("SELECT K FROM T").rows.size(), std::size(values));
}

TEST_P(ConnectionTest, SameParameterTwiceBindsTheSameValue) {
  insert("A", "x");
  insert("B", "y");
  // :P_K stands in two places but is given once, and the values are passed in another order than
  // the text uses them, so binding has to go by name. With P_K = "C" and P_TODOS = "N" neither
  // side of the OR holds, and no row is returned.
  const std::string sql =
      "SELECT K FROM T WHERE ((K = :P_K) OR (:P_TODOS = 'T')) AND (S <> :P_K) ORDER BY K";
  struct Case {
    const char* key;
    const char* all;
    std::vector<std::string> keys;
  };
  const Case cases[] = {{"A", "", {"A"}}, {"B", "", {"B"}}, {"", "T", {"A", "B"}},
                        {"C", "N", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "/" + c.all);
    const ResultSet rs = db().query(sql, {{"P_TODOS", c.all}, {"P_K", c.key}});
    std::vector<std::string> keys;
    for (const Row& row : rs.rows) keys.push_back(row[0].string());
    EXPECT_EQ(keys, c.keys);
  }
}

TEST_P(ConnectionTest, ColonInsideALiteralIsNotAParameter) {
  insert("A", "x");
  // No value is given for P_NOPE, so a parameter scan that looked inside quotes would fail here
  // with a missing parameter.
  const ResultSet rs =
      db().query("SELECT ':P_NOPE' AS L, K FROM T WHERE K = :P_K", {{"P_K", "A"}});
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.rows[0][0], Variant(":P_NOPE"));
}

TEST_P(ConnectionTest, MissingParameterIsAnErrorNamingIt) {
  try {
    db().query("SELECT K FROM T WHERE K = :P_K AND S = :P_FALTANDO", {{"P_K", "A"}});
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("P_FALTANDO"), std::string::npos) << e.what();
  }
  // The cached statement is still usable once the value is given.
  EXPECT_NO_THROW(db().query("SELECT K FROM T WHERE K = :P_K AND S = :P_FALTANDO",
                             {{"P_K", "A"}, {"P_FALTANDO", "x"}}));
}

TEST_P(ConnectionTest, DatabaseErrorsCarryTheDatabasesMessage) {
  struct Case {
    const char* sql;
    const char* fragment;  // what both databases say, in their own words, contains this
  };
  const Case cases[] = {
      {"SELECT NOPE FROM T", "nope"},
      {"SELECT K FROM NO_SUCH_TABLE", "no_such_table"},
      {"INSERT INTO T (K) VALUES (NULL)", "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    try {
      db().execute(c.sql);
      FAIL() << "no error";
    } catch (const EDatabaseError& e) {
      std::string message = e.what();
      // PostgreSQL folds unquoted names to lower case while SQLite repeats them as typed, so the
      // message is lowered before the search. The cast matters because tolower is undefined for
      // negative char values, which accented letters can have.
      for (char& ch : message) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_NE(message.find(c.fragment), std::string::npos) << e.what();
    }
  }
  insert("A", "x");
  EXPECT_THROW(insert("A", "again"), EDatabaseError);  // duplicate key
  EXPECT_EQ(select("A")[0], Variant("x"));
}

// What kind of failure it was comes from the database's code, so that the server can answer it
// in its own words and retry what may be retried.
TEST_P(ConnectionTest, DatabaseFailuresAreClassifiedByTheirCode) {
  // Returns the class of the DatabaseError that run throws. If nothing is thrown it still has to
  // return something, so it records a failure first; otherwise the check that expects Other would
  // pass without an error.
  const auto failureOf = [](const std::function<void()>& run) {
    try {
      run();
    } catch (const DatabaseError& e) {
      return e.failure();
    }
    ADD_FAILURE() << "no DatabaseError";
    return DatabaseFailure::Other;
  };
  insert("A", "x");
  EXPECT_EQ(failureOf([&] { insert("A", "again"); }), DatabaseFailure::DuplicateKey);
  EXPECT_EQ(failureOf([&] { db().execute("SELECT NOPE FROM T"); }), DatabaseFailure::Other);
  // A SQLite file in a folder that does not exist and a PostgreSQL port without a server must both
  // count as Unavailable.
  EXPECT_EQ(failureOf([&] { openDatabase(kind() == DatabaseKind::SQLite
                                             ? "sqlite:/nao/existe/pasta/arquivo.db"
                                             : "postgresql://nobody@127.0.0.1:1/none?connect_timeout=2"); }),
            DatabaseFailure::Unavailable);
  // A transaction that read, and then tries to write after another connection committed.
  auto other = database().connect();
  if (kind() == DatabaseKind::SQLite) {
    db().execute("BEGIN");  // deferred: reads a snapshot first
    // The read fixes the snapshot. Once the other connection has committed, SQLite cannot turn
    // this old snapshot into a write and refuses at once, because waiting would not help.
    db().query("SELECT S FROM T");
    other->execute("UPDATE T SET S = 'y' WHERE K = 'A'");
    EXPECT_EQ(failureOf([&] { db().execute("UPDATE T SET S = 'z' WHERE K = 'A'"); }),
              DatabaseFailure::SerializationFailure);
  } else {
    // Under PostgreSQL's default isolation the second UPDATE would simply take the newly committed
    // row and succeed. REPEATABLE READ makes it fail instead.
    db().execute("BEGIN ISOLATION LEVEL REPEATABLE READ");
    db().query("SELECT S FROM T");
    other->execute("UPDATE T SET S = 'y' WHERE K = 'A'");
    EXPECT_EQ(failureOf([&] { db().execute("UPDATE T SET S = 'z' WHERE K = 'A'"); }),
              DatabaseFailure::SerializationFailure);
  }
  // The failed transaction must end before the next read: PostgreSQL refuses further statements in
  // it, and SQLite would still show the old snapshot with 'x'.
  db().rollback();
  EXPECT_EQ(select("A")[0], Variant("y"));
}

TEST_P(ConnectionTest, ExecuteReportsAffectedRows) {
  for (const char* key : {"A", "B", "C"}) insert(key, "x");
  EXPECT_EQ(db().execute("UPDATE T SET S = :P_S WHERE K <> :P_K", {{"P_S", "y"}, {"P_K", "A"}}),
            2);
  // Matching no row is a normal result of 0, not an error.
  EXPECT_EQ(db().execute("DELETE FROM T WHERE K = :P_K", {{"P_K", "Z"}}), 0);
  EXPECT_EQ(db().execute("DELETE FROM T"), 3);
}

TEST_P(ConnectionTest, ExpressionColumnsTakeTheTypeOfTheirValues) {
  insert("A", "x", std::int64_t{7}, 2.5);
  // An expression has no declared column type in SQLite, so the type has to be taken from the
  // values. Grouping by K and S leaves one group for the single row, hence a count of 1 and "A"
  // joined with "x" as "Ax".
  const ResultSet rs = db().query(
      "SELECT COUNT(*) AS N, MAX(F) AS M, K || S AS CHAVE, MAX(K) AS MK FROM T GROUP BY K, S");
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.columns[0].name, "N");
  EXPECT_EQ(rs.columns[0].type, FieldType::Integer);
  EXPECT_EQ(rs.columns[1].type, FieldType::Float);
  EXPECT_EQ(rs.columns[2].type, FieldType::String);
  EXPECT_EQ(rs.rows[0][0], Variant(std::int64_t{1}));
  EXPECT_EQ(rs.rows[0][1], Variant(2.5));
  EXPECT_EQ(rs.rows[0][2], Variant("Ax"));
  EXPECT_EQ(rs.rows[0][3], Variant("A"));
}

TEST_P(ConnectionTest, KindAndDialectMatchTheUrl) {
  EXPECT_EQ(db().kind(), kind());
  EXPECT_EQ(db().dialect().kind(), kind());
  // SQLite understands :NAME itself, while PostgreSQL takes numbered placeholders, so only there
  // must the names be rewritten.
  EXPECT_EQ(db().dialect().rewritesNamedParameters(), kind() == DatabaseKind::PostgreSQL);
}

TEST_P(ConnectionTest, UpsertInsertsThenUpdates) {
  // The last list names the key columns that decide between insert and update. The parameters of
  // the generated text are named after the columns, without the P_ prefix used elsewhere here.
  const std::string sql = db().dialect().upsert("T", {"K", "S", "I"}, {"K"});
  EXPECT_EQ(db().execute(sql, {{"K", "A"}, {"S", "first"}, {"I", 1}}), 1);
  // The second run must report 1 as well and overwrite the row; select would record a failure if
  // there were two.
  EXPECT_EQ(db().execute(sql, {{"K", "A"}, {"S", "second"}, {"I", 2}}), 1);
  const Row row = select("A");
  EXPECT_EQ(row[0], Variant("second"));
  EXPECT_EQ(row[1], Variant(2));
}

TEST_P(ConnectionTest, ConcatenationAndLimitAreUnderstood) {
  for (const char* key : {"A", "B", "C"}) insert(key, "x");
  const Dialect& d = db().dialect();
  // The parts of concat are SQL expressions, so the literal brings its own quotes. The limit
  // follows K directly, so its text has to start with a separator. Of the rows A, B and C, two
  // remain, and the second reads "Bx!".
  const ResultSet rs =
      db().query("SELECT " + d.concat({"K", "S", "'!'"}) + " AS C FROM T ORDER BY K" + d.limit(2));
  ASSERT_EQ(rs.rows.size(), 2u);
  EXPECT_EQ(rs.rows[1][0], Variant("Bx!"));
}

TEST_P(ConnectionTest, DateColumnsReadWhatOtherToolsWrote) {
  if (kind() != DatabaseKind::SQLite) GTEST_SKIP() << "PostgreSQL types its date columns itself";
  // Day numbers are taken as days; a text that is no date is an error naming the column.
  db().execute("INSERT INTO T (K, D) VALUES ('n', 45292.5)");
  db().execute("INSERT INTO T (K, D) VALUES ('t', '2024-01-01 12:00:00.250')");
  // SQLite accepts this text in the date column, so the problem only appears when the row is read.
  db().execute("INSERT INTO T (K, D) VALUES ('x', 'ontem')");
  // Day 45292 counted from 1899-12-30 is 2024-01-01, and the half day is noon.
  EXPECT_EQ(DateTimeToIso(select("n")[3].dateTime()), "2024-01-01T12:00:00");
  EXPECT_EQ(DateTimeToIso(select("t")[3].dateTime()), "2024-01-01T12:00:00");
  try {
    select("x");
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("coluna D"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("ontem"), std::string::npos);
  }
}

TEST_P(ConnectionTest, ALostServerSessionFailsOneCallAndTheNextReconnects) {
  if (kind() != DatabaseKind::PostgreSQL) GTEST_SKIP() << "an embedded file has no session";
  insert("A", "x");
  const std::string sql = "SELECT S FROM T WHERE K = :P_K";
  ASSERT_EQ(db().query(sql, {{"P_K", "A"}}).rows.size(), 1u);  // prepared on this session
  const Variant pid = db().query("SELECT pg_backend_pid() AS PID").rows.at(0).at(0);
  // A second connection ends the session, as the tested one must find it already gone. The cast
  // gives pg_terminate_backend the integer it takes, however the parameter is sent.
  database().connect()->query("SELECT pg_terminate_backend(CAST(:P_PID AS INTEGER)) AS DONE",
                              {{"P_PID", pid}});
  // The call that meets the dead session is reported to the caller and not silently repeated.
  EXPECT_THROW(db().query(sql, {{"P_K", "A"}}), EDatabaseError);
  EXPECT_FALSE(db().inTransaction());
  // A new session, where the statement is prepared again.
  EXPECT_EQ(db().query(sql, {{"P_K", "A"}}).rows.size(), 1u);
  Transaction transaction(db());
  insert("B", "y");
  transaction.commit();
  EXPECT_EQ(select("B")[0], Variant("y"));
}

TEST_P(ConnectionTest, DataVersionMovesWithEveryCommitOfAnotherProcessAndEveryOwnWrite) {
  const std::optional<DataVersion> start = db().dataVersion();
  // Without a mark there is nothing to compare, so PostgreSQL only has to return an empty
  // optional.
  if (kind() != DatabaseKind::SQLite) {
    EXPECT_FALSE(start) << "PostgreSQL has no cheap mark: the data must be looked at";
    return;
  }
  ASSERT_TRUE(start);
  EXPECT_EQ(db().dataVersion(), start) << "reading the mark changes nothing";
  db().query("SELECT K FROM T");
  EXPECT_EQ(db().dataVersion(), start) << "a read is no change";

  test::writeFromAnotherProcess(database(), "INSERT INTO T (K, S) VALUES ('o', 'x')");
  const std::optional<DataVersion> afterOther = db().dataVersion();
  // Marks are only compared for being different; nothing here relies on their order or on the size
  // of a step.
  EXPECT_NE(afterOther, start);

  insert("own", "y");
  const std::optional<DataVersion> afterOwn = db().dataVersion();
  EXPECT_NE(afterOwn, afterOther) << "SQLite's own data version leaves this connection out";
}

// A TEST_P suite runs only for the parameters it is instantiated with, so this line is what makes
// the tests above run.
INSTANTIATE_DATABASE_TEST(ConnectionTest);

TEST(OpenDatabase, RefusesUnknownUrls) {
  // A known scheme is not enough: "sqlite:" without a file is refused, and a bare path is not
  // taken for a SQLite file.
  for (const char* url : {"", "mysql://x", "sqlite:", "/tmp/file.db"}) {
    SCOPED_TRACE(url);
    EXPECT_THROW(openDatabase(url), EDatabaseError);
  }
}

TEST(OpenDatabase, ReportsAnUnreachablePostgresServer) {
  // Port 1 on loopback has no server; the error must come back, not hang or crash.
  EXPECT_THROW(openDatabase("postgresql://nobody@127.0.0.1:1/none?connect_timeout=2"),
               EDatabaseError);
}

TEST(OpenDatabase, SqliteFileIsInWalMode) {
  test::TestDatabase database(DatabaseKind::SQLite);
  auto connection = database.connect();
  const ResultSet rs = connection->query("PRAGMA journal_mode");
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.rows[0][0], Variant("wal"));
  // Level 2 is FULL: in WAL mode SQLite then syncs the log at each commit, so a committed
  // transaction survives a power loss.
  EXPECT_EQ(connection->query("PRAGMA synchronous").rows[0][0], Variant(std::int64_t{2}));
}

}  // namespace
}  // namespace ger::sql
