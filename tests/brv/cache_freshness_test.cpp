#include "brv/cache_freshness.h"

#include <gtest/gtest.h>

#include <map>

#include "brv/ado_ib_query.h"
#include "brv/local_cache.h"
#include "brv/shared_connection.h"
#include "dataset/field.h"
#include "sql/change_counters.h"
#include "sql/schema.h"
#include "support/database_test.h"
#include "support/forwarding_connection.h"
#include "support/other_writer.h"
#include "ui/application.h"

namespace {

// The lookups' connection, counting the statements that reach the database by their text.
class CountingConnection : public ger::test::ForwardingConnection {
 public:
  using ForwardingConnection::ForwardingConnection;
  ger::sql::ResultSet query(const std::string& sql, const ger::sql::Params& params) override {
    ++runs[sql];
    return ForwardingConnection::query(sql, params);
  }

  std::map<std::string, int> runs;
};

const char* const kCompanyName = "SELECT NMEMPRESA FROM EMPRESA WHERE CDEMPRESA = :P_CODIGO";
const char* const kChargeName = "SELECT NMENCARGO FROM ENCARGO WHERE CDENCARGO = :P_CODIGO";
const std::string kReadCounters = std::string("SELECT NMTABELA, NRVERSAO FROM ") +
                                  ger::sql::kChangeCounterTable;

class CacheFreshnessTest : public ger::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped()) return;
    InitApplication();
    prepareTables();
    db().execute("INSERT INTO EMPRESA (CDEMPRESA, NMEMPRESA) VALUES ('01', 'Matriz')");
    db().execute("INSERT INTO ENCARGO (CDENCARGO, NMENCARGO) VALUES ('01', 'Frete')");
    SharedLocalCache().SetEnabled(true);
    auto counting = std::make_unique<CountingConnection>(database().connect());
    lookups = counting.get();
    SetSharedConnection(std::move(counting));
    company.SQL.Default.Assign({kCompanyName});
    charge.SQL.Default.Assign({kChargeName});
  }
  void TearDown() override {
    company.Close();
    charge.Close();
    SetSharedConnection(nullptr);
    DoneApplication();
    DatabaseTest::TearDown();
  }
  // The schema as the set-up makes it; a fixture of an older database makes it otherwise.
  virtual void prepareTables() { ger::sql::createSchema(db()); }

  // The name the lookup finds for a code, or "-" for none, asked by code as a validator does.
  static std::string find(TADOIBQuery& query, const char* code) {
    query.Close();
    query.ParamByName("P_CODIGO").Value = Variant(std::string(code));
    query.Open();
    return query.IsEmpty() ? "-" : query.Fields()[0]->AsString();
  }
  // The same, as the first lookup of a new user action.
  static std::string findInNewAction(TADOIBQuery& query, const char* code) {
    std::string name;
    Application->RunInput(nullptr, [&] { name = find(query, code); });
    return name;
  }
  // How many times a lookup's text reached the database.
  int runsOf(const TADOIBQuery& query) { return lookups->runs[query.SqlText(kind())]; }
  void otherWrite(const std::string& sql) { ger::test::writeFromAnotherProcess(database(), sql); }

  CountingConnection* lookups = nullptr;
  TADOIBQuery company;
  TADOIBQuery charge;
};

TEST_P(CacheFreshnessTest, AnotherWritersInsertUpdateAndDeleteAreSeenAtTheNextUserAction) {
  struct Case {
    const char* what;
    const char* code;
    std::string sql;
    const char* before;
    const char* after;
  };
  const std::vector<Case> cases = {
      {"insert", "02", "INSERT INTO EMPRESA (CDEMPRESA, NMEMPRESA) VALUES ('02', 'Filial')", "-",
       "Filial"},
      {"update", "01", "UPDATE EMPRESA SET NMEMPRESA = 'Sede' WHERE CDEMPRESA = '01'", "Matriz",
       "Sede"},
      {"delete", "02", "DELETE FROM EMPRESA WHERE CDEMPRESA = '02'", "Filial", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int runsBefore = runsOf(company);
    ASSERT_EQ(findInNewAction(company, c.code), c.before);
    otherWrite(c.sql);
    Application->RunInput(nullptr, [&] {
      EXPECT_EQ(find(company, c.code), c.after);
      // Within the action the answer now stands: it is kept, not asked again.
      EXPECT_EQ(find(company, c.code), c.after);
    });
    EXPECT_EQ(runsOf(company), runsBefore + 2);
  }
}

TEST_P(CacheFreshnessTest, AWriteOfTheLookupsOwnConnectionIsSeenToo) {
  ASSERT_EQ(findInNewAction(company, "01"), "Matriz");
  // SQLite's data version leaves out the connection's own writes.
  SharedConnection().execute("UPDATE EMPRESA SET NMEMPRESA = 'Sede' WHERE CDEMPRESA = '01'");
  EXPECT_EQ(findInNewAction(company, "01"), "Sede");
}

TEST_P(CacheFreshnessTest, ResultsOfUnchangedTablesAreKept) {
  ASSERT_EQ(findInNewAction(company, "01"), "Matriz");
  ASSERT_EQ(findInNewAction(charge, "01"), "Frete");
  otherWrite("UPDATE ENCARGO SET NMENCARGO = 'Seguro' WHERE CDENCARGO = '01'");
  EXPECT_EQ(findInNewAction(company, "01"), "Matriz");
  EXPECT_EQ(findInNewAction(charge, "01"), "Seguro");
  EXPECT_EQ(runsOf(company), 1) << "the company was asked again";
  EXPECT_EQ(runsOf(charge), 2);
}

TEST_P(CacheFreshnessTest, TheCountersAreReadOncePerUserActionThatLooksUpAndOnlyWhenNeeded) {
  ASSERT_EQ(findInNewAction(company, "01"), "Matriz");
  const int readsAfterFirst = lookups->runs[kReadCounters];
  EXPECT_EQ(readsAfterFirst, 1);
  // Actions that look nothing up read nothing.
  for (int i = 0; i < 3; ++i) Application->RunInput(nullptr, [] {});
  Application->RunInput(nullptr, [&] {
    find(company, "01");
    find(charge, "01");
    find(company, "02");
  });
  // SQLite's data version tells that nothing was committed; PostgreSQL reads the counters.
  EXPECT_EQ(lookups->runs[kReadCounters], kind() == ger::sql::DatabaseKind::SQLite ? 1 : 2);
  otherWrite("UPDATE ENCARGO SET NMENCARGO = 'Seguro' WHERE CDENCARGO = '01'");
  EXPECT_EQ(findInNewAction(company, "01"), "Matriz");
  EXPECT_EQ(lookups->runs[kReadCounters], kind() == ger::sql::DatabaseKind::SQLite ? 2 : 3);
  EXPECT_EQ(runsOf(company), 2);
}

INSTANTIATE_DATABASE_TEST(CacheFreshnessTest);

// A database made before the counters: nothing tells which table changed.
class CacheWithoutCountersTest : public CacheFreshnessTest {
 protected:
  void prepareTables() override {
    for (const ger::sql::TableDef& table : ger::sql::schema()) {
      db().execute(ger::sql::createTableSql(table, db().dialect()));
    }
  }
};

TEST_P(CacheWithoutCountersTest, AnyChangeEmptiesTheCacheAtTheNextUserAction) {
  ASSERT_FALSE(db().tableExists(ger::sql::kChangeCounterTable));
  ASSERT_EQ(findInNewAction(company, "01"), "Matriz");
  otherWrite("UPDATE EMPRESA SET NMEMPRESA = 'Sede' WHERE CDEMPRESA = '01'");
  EXPECT_EQ(findInNewAction(company, "01"), "Sede");
  // Not knowing which table changed, the result of another table goes as well.
  otherWrite("UPDATE ENCARGO SET NMENCARGO = 'Seguro' WHERE CDENCARGO = '01'");
  EXPECT_EQ(findInNewAction(company, "01"), "Sede");
  EXPECT_EQ(runsOf(company), 3);
}

INSTANTIATE_DATABASE_TEST(CacheWithoutCountersTest);

}  // namespace
