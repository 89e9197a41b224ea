/*
 * Checks a query whose SQL text names its parameters: values are set by name, the query is opened
 * and rows are read through its fields. The fixture fills a three-row EMPRESA table through db()
 * and hands over a shared connection, which queries declared inside a test use as well. Answers
 * may come from the shared local cache, so a change made through db() can stay unseen until
 * AtualizaLocalCache names the table or UseCache is off.
 */
#include "brv/ado_ib_query.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "brv/borvane.h"
#include "brv/local_cache.h"
#include "brv/shared_connection.h"
#include "dataset/data_source.h"
#include "dataset/field.h"
#include "dataset/string_field.h"
#include "support/database_test.h"

namespace {

class ADOIBQueryTest : public ger::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // A skip in the base SetUp ends just that function, so this one has to stop by itself before
    // it touches a database.
    if (IsSkipped()) return;
    db().execute("CREATE TABLE EMPRESA (CDEMPRESA VARCHAR(2) NOT NULL PRIMARY KEY, "
                 "NMEMPRESA VARCHAR(40))");
    db().execute("INSERT INTO EMPRESA VALUES ('01', 'Matriz'), ('02', 'Filial Sul'), "
                 "('03', 'Filial Norte')");
    // The cache is shared beyond one test; without Clear() a test could be answered with rows kept
    // by an earlier one.
    SharedLocalCache().SetEnabled(true);
    SharedLocalCache().Clear();
    SetSharedConnection(database().connect());
    query.Name = "qryEmpresa";
    // The second parameter opens the filter: with 'T' every row passes whatever the code is, with
    // another value only the row of that code.
    query.SQL.Default.Assign({
        "SELECT",
        "   CDEMPRESA,",
        "   NMEMPRESA",
        "FROM",
        "   EMPRESA",
        "WHERE",
        "   ((CDEMPRESA = :P_CDEMPRESA) OR (:P_TCDEMPRESA = 'T'))",
        "ORDER BY",
        "   CDEMPRESA",
    });
  }
  // The query is closed while its connection still exists, and the shared connection is let go
  // before the base fixture tears down.
  void TearDown() override {
    query.Close();
    SetSharedConnection(nullptr);
    DatabaseTest::TearDown();
  }
  // Walks the rows from the first to Eof, so the query is left at its end.
  std::vector<std::string> codes() {
    std::vector<std::string> out;
    for (query.First(); !query.Eof(); query.Next()) {
      out.push_back(query.FieldByName("CDEMPRESA")->AsString());
    }
    return out;
  }
  // Parameters are set while the query is closed, so that Open runs with the new values.
  void reopen(const Variant& code, const Variant& all) {
    query.Close();
    query.ParamByName("P_CDEMPRESA").Value = code;
    query.ParamByName("P_TCDEMPRESA").Value = all;
    query.Open();
  }
  TADOIBQuery query;
};

TEST_P(ADOIBQueryTest, BindsParametersByName) {
  // The parameters come from the text; their order in the text does not matter.
  ASSERT_EQ(query.Params().size(), 2u);
  reopen(Variant("02"), Variant(""));
  EXPECT_EQ(codes(), std::vector<std::string>{"02"});
  // After codes() has reached Eof the field still reads the last row. The lower-case name finds
  // the column all the same.
  EXPECT_EQ(query.FieldByName("nmempresa")->AsString(), "Filial Sul");
  EXPECT_EQ(query.RecordCount(), 1);

  reopen(Variant("02"), Variant("T"));
  EXPECT_EQ(codes(), (std::vector<std::string>{"01", "02", "03"}));

  // A parameter left null matches nothing.
  reopen(Variant(), Variant());
  // In SQL a comparison with null is not true, so both sides of the OR fail. An empty result is
  // still an open query.
  EXPECT_TRUE(query.IsEmpty());
  EXPECT_TRUE(query.Active());
  query.Close();
  EXPECT_FALSE(query.Active());

  EXPECT_THROW(query.ParamByName("P_NAOEXISTE"), EDatabaseError);
  // A leading colon and the letter case make no difference when a parameter is looked up.
  query.ParamByName(":p_cdempresa").SetAsString("03");
  EXPECT_EQ(query.ParamByName("P_CDEMPRESA").AsString(), "03");
}

TEST_P(ADOIBQueryTest, SqlMetaCharactersInValuesAreHarmless) {
  // Bound values are compared as plain text, so none of these matches a code. ":P_TCDEMPRESA" is
  // the name of the other parameter and must not be replaced by it.
  const char* hostile[] = {"' OR '1'='1", "01'; DROP TABLE EMPRESA; --", "\\'", ":P_TCDEMPRESA",
                           "01\" OR \"\"=\""};
  for (const char* value : hostile) {
    SCOPED_TRACE(value);
    reopen(Variant(value), Variant(""));
    EXPECT_TRUE(query.IsEmpty());
  }
  // The three rows are still there, so the DROP TABLE inside a value was not run.
  EXPECT_EQ(db().query("SELECT COUNT(*) AS N FROM EMPRESA").rows.at(0).at(0).toInt(), 3);
}

TEST_P(ADOIBQueryTest, PersistentFieldsTakeTheirColumnsByName) {
  // Once a field is attached before opening, the query shows that field alone: CDEMPRESA is in the
  // SELECT, yet FindField does not know it.
  auto* name = new TStringField(&query);
  name->FieldName = "NMEMPRESA";
  name->Size = 40;
  name->DisplayLabel = "Nome";
  name->SetDataSet(&query);
  reopen(Variant("01"), Variant(""));
  ASSERT_EQ(query.FieldCount(), 1);
  EXPECT_EQ(query.Fields()[0]->AsString(), "Matriz");
  EXPECT_EQ(query.FindField("CDEMPRESA"), nullptr);

  // A persistent field whose column the result lacks makes Open fail, and the query stays closed
  // instead of half open.
  query.Close();
  auto* missing = new TStringField(&query);
  missing->FieldName = "NAOEXISTE";
  missing->SetDataSet(&query);
  EXPECT_THROW(query.Open(), EDatabaseError);
  EXPECT_FALSE(query.Active());
}

TEST_P(ADOIBQueryTest, CacheAnswersUntilItsTableChanges) {
  // An answer without rows is cached as well, which the next lookup relies on.
  reopen(Variant("04"), Variant(""));
  EXPECT_TRUE(query.IsEmpty());
  db().execute("INSERT INTO EMPRESA VALUES ('04', 'Filial Oeste')");

  // The same lookup is answered from the cache, without the new row.
  reopen(Variant("04"), Variant(""));
  EXPECT_TRUE(query.IsEmpty());
  // Another table changing leaves it alone.
  AtualizaLocalCache({"IMPOSTO", "EMPRESAS"});
  // EMPRESAS differs from EMPRESA by one letter, so table names are compared whole and not as
  // prefixes.
  reopen(Variant("04"), Variant(""));
  EXPECT_TRUE(query.IsEmpty());

  // The table name is matched without regard to case.
  AtualizaLocalCache({"empresa"});
  reopen(Variant("04"), Variant(""));
  ASSERT_FALSE(query.IsEmpty());
  EXPECT_EQ(query.FieldByName("NMEMPRESA")->AsString(), "Filial Oeste");

  // A query that does not use the cache always reads the database.
  db().execute("DELETE FROM EMPRESA WHERE CDEMPRESA = '04'");
  // The cache may still hold the row read just above, since the DELETE was not announced; going
  // past it shows the row gone.
  query.UseCache = false;
  reopen(Variant("04"), Variant(""));
  EXPECT_TRUE(query.IsEmpty());
}

TEST_P(ADOIBQueryTest, FeedsDataSourcesAndRefusesAnEmptyText) {
  TDataSource source;
  // The data source is tied to the inner data set from Query() before opening, and follows it into
  // the browse state.
  source.SetDataSet(query.Query());
  reopen(Variant(""), Variant("T"));
  EXPECT_EQ(source.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(source.DataSet()->RecordCount(), 3);

  TADOIBQuery empty;
  empty.Name = "qryVazia";
  EXPECT_THROW(empty.Open(), EDatabaseError);
  // A text naming no table of the database fails with the database's error.
  TADOIBQuery wrong;
  wrong.SQL.Default.Assign({"SELECT X FROM NAO_EXISTE"});
  EXPECT_THROW(wrong.Open(), EDatabaseError);
}

TEST_P(ADOIBQueryTest, DesignTextsAndParameters) {
  TADOIBQuery designed;
  // Builds a design value of kind List, one element per line, as a form file would give for a
  // string list.
  auto strings = [](std::vector<std::string> lines) {
    DesignValue v;
    v.kind = DesignValue::Kind::List;
    for (auto& line : lines) {
      DesignValue e;
      e.text = line;
      v.elements.push_back(e);
    }
    return v;
  };
  ASSERT_TRUE(designed.SetDesignProperty(
      "SQL.Default", strings({"SELECT NMEMPRESA FROM EMPRESA", "WHERE CDEMPRESA = :P_CDEMPRESA"})));
  ASSERT_TRUE(designed.SetDesignProperty("SQL.Oracle", strings({"SELECT 1 FROM DUAL"})));
  // A collection holds one item per parameter, each item being a list of property names and
  // values.
  DesignValue params;
  params.kind = DesignValue::Kind::Collection;
  DesignValue name, type, size;
  name.text = "P_CDEMPRESA";
  type.kind = DesignValue::Kind::Identifier;
  type.text = "ftString";
  size.kind = DesignValue::Kind::Integer;
  size.integer = 2;
  params.items.push_back({{"Name", name}, {"DataType", type}, {"Size", size}});
  ASSERT_TRUE(designed.SetDesignProperty("Params", params));
  // A text for an unknown database name is turned down with false, not with an exception.
  EXPECT_FALSE(designed.SetDesignProperty("SQL.Sybase", strings({"x"})));

  ASSERT_EQ(designed.Params().size(), 1u);
  // The size 2 comes from the collection, while the SQL text alone already names the same
  // parameter; the two end up as one.
  EXPECT_EQ(designed.Params()[0].Size, 2);
  // Both database kinds run the default text.
  EXPECT_EQ(designed.SqlText(kind()), "SELECT NMEMPRESA FROM EMPRESA\nWHERE CDEMPRESA = :P_CDEMPRESA\n");
  designed.ParamByName("P_CDEMPRESA").SetAsString("03");
  designed.Open();
  EXPECT_EQ(designed.FieldByName("NMEMPRESA")->AsString(), "Filial Norte");
  designed.Close();
}

INSTANTIATE_DATABASE_TEST(ADOIBQueryTest);

}  // namespace
