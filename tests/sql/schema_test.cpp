/*
 * Checks the declared tables first as definitions and then as real tables. The plain tests need no
 * database: they compare names, keys, column types and sizes with lists written out here, and try
 * the lookups and valueProblem(). The SchemaTest cases run createSchema() on a new database and
 * compare what it reports with the same definitions. A table added to schema(), or a changed key,
 * has to be followed in the lists here.
 */
#include "sql/schema.h"

#include <gtest/gtest.h>

#include <set>

#include "base/exceptions.h"
#include "sql/dialect.h"
#include "support/database_test.h"

namespace ger::sql {
namespace {

TEST(Schema, HoldsEveryTableTheRegisterUsesWithItsKeys) {
  struct Case {
    const char* table;
    std::vector<std::string> keys;
  };
  // The keys are compared as vectors, so their order counts as well: TIPOOPERAC must give
  // IDENTRSAIDOP before CDTIPOOPER. PARAMGERAL is expected to have no key at all.
  const Case cases[] = {
      {"IMPOSTO", {"CDIMPOSTO"}},
      {"ENCARGO", {"CDENCARGO"}},
      {"EMPRESA", {"CDEMPRESA"}},
      {"FORNECEDOR", {"CDFORNECED"}},
      {"CONTCTBL", {"CDCONTCTBL"}},
      {"TIPOCTPAGAR", {"CDTPCTPAGAR"}},
      {"TIPOBAIXAPAG", {"CDTPBAIXAPAG"}},
      {"TIPOOPERAC", {"IDENTRSAIDOP", "CDTIPOOPER"}},
      {"ESTADO", {"CDPAIS", "SGESTADO"}},
      {"BASECALC", {"CDIMPOSTO", "NRSEQUBCALC"}},
      {"BASECALCTPOPER", {"IDENTRSAIDOP", "CDTIPOOPER", "CDIMPOSTO", "NRSEQBCALTPOP"}},
      {"CCTBIMPFORN", {"CDIMPOSTO", "IDTPIJURIMPO"}},
      {"IMPOSEMPRE", {"CDIMPOSTO", "CDEMPRESA"}},
      {"TIPOAJUSTECT", {"IDRECPAG", "CDAJUSTE"}},
      {"REGRAFISCAL", {"CDREGRAFISC"}},
      {"PARAMGERAL", {}},
      {"IMPOSTONFE", {"CDIMPOSTONFE"}},
      {"HISTORICO", {"IDHISTORICO"}},
  };
  std::set<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    expected.insert(c.table);
    const TableDef* table = findTable(c.table);
    // Ends the test here, since the lines below read through the pointer.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->keyColumns, c.keys);
    for (const std::string& key : c.keys) EXPECT_NE(table->findColumn(key), nullptr) << key;
  }
  // The loop above finds a table missing from the schema; this comparison also finds one the
  // schema has and the list lacks.
  std::set<std::string> actual;
  for (const TableDef& table : schema()) actual.insert(table.name);
  EXPECT_EQ(actual, expected);
}

TEST(Schema, TaxTableHoldsTheStoredFieldsButNotTheJoinedNames) {
  const TableDef* imposto = findTable("imposto");
  ASSERT_NE(imposto, nullptr);
  struct Case {
    const char* column;
    FieldType type;
    int size;
  };
  // Only text columns carry a size; numbers and dates are declared with 0.
  const Case stored[] = {
      {"CDIMPOSTO", FieldType::String, 2},         {"CDFORNECED", FieldType::String, 21},
      {"NMIMPOSTO", FieldType::String, 30},        {"IDACRPRODENTRNF", FieldType::String, 20},
      {"VRMINBASECAL", FieldType::Float, 0},       {"CDTIPOPERFATU", FieldType::String, 500},
      {"NRDIAVENCGUIA", FieldType::Float, 0},      {"DTINIREFSEMPER", FieldType::DateTime, 0},
      {"DSBASELEGALDADOSADIC", FieldType::String, 200}, {"CDIMPOSAPUR", FieldType::String, 2},
      {"CDIMPOSTONFE", FieldType::String, 2},      {"CDTPCTPAGAR", FieldType::String, 6},
  };
  // A sample of the columns, chosen over all three types; the count at the end of the test covers
  // the number of the others.
  for (const Case& c : stored) {
    SCOPED_TRACE(c.column);
    const ColumnDef* column = imposto->findColumn(c.column);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->type, c.type);
    EXPECT_EQ(column->size, c.size);
  }
  for (const char* joined : {"NMLUCROPRESUMI", "NMIMPOSTRIB", "NMIMPCARGATRIB", "NMIMPOSREGNORMA",
                             "NMBENEFICIARIO", "CONTAATIVA", "CONTADESPESA", "CONTAPASSIVA",
                             "CONTATRIBUTARIA", "DSAJUCTREC", "DSAJUCTPAG", "DSTPCTPAGAR",
                             "NMTPBAIXAPAG", "SGIMPOSTONFE"}) {
    EXPECT_EQ(imposto->findColumn(joined), nullptr) << joined;
  }
  // 94 fields of the tax record, 14 of them joined names, plus the assessment group.
  EXPECT_EQ(imposto->columns.size(), 94u - 14u + 1u);
}

TEST(Schema, LookupsIgnoreLetterCase) {
  // Compares addresses, so both ways of asking must reach the same column definition and not
  // merely equal ones.
  EXPECT_EQ(findColumn("basecalc", "nrsequbcalc"), findTable("BASECALC")->findColumn("NRSEQUBCALC"));
  EXPECT_EQ(findTable("NO_SUCH_TABLE"), nullptr);
  EXPECT_EQ(findColumn("IMPOSTO", "NO_SUCH_COLUMN"), nullptr);
  // An unknown table gives null from the combined lookup too, even when the column name exists
  // elsewhere.
  EXPECT_EQ(findColumn("NO_SUCH_TABLE", "CDIMPOSTO"), nullptr);
  EXPECT_TRUE(findTable("IMPOSEMPRE")->isKey("cdempresa"));
  EXPECT_FALSE(findTable("IMPOSEMPRE")->isKey("VRALIQREGESP"));
}

// valueProblem() answers with an empty text when the value fits, and otherwise with a message that
// must contain the column's name.
TEST(Schema, ValueProblemRefusesWhatDoesNotFitAndNamesTheColumn) {
  const TableDef& table = *findTable("IMPOSTO");
  struct Case {
    const char* column;
    Variant value;
    bool fits;
  };
  // CDIMPOSTO holds 2 characters, so "01" fits and "001" does not. An empty text fits a text
  // column but is no number. Text for a number needs a decimal point: "12.5" passes and "12,5"
  // fails. A date is taken as a date value or as ISO text, while a bare 3.0 is refused.
  const Case cases[] = {
      {"CDIMPOSTO", "01", true},
      {"CDIMPOSTO", "001", false},
      {"CDIMPOSTO", Variant(), false},  // a key must be given
      {"NMIMPOSTO", Variant(), true},
      {"NMIMPOSTO", std::string(30, 'x'), true},
      {"NMIMPOSTO", std::string(31, 'x'), false},
      // Characters count, not bytes: thirty accented letters fit a column of thirty.
      {"NMIMPOSTO", [] { std::string s; for (int i = 0; i < 30; ++i) s += "ç"; return s; }(), true},
      {"NMIMPOSTO", "", true},
      {"VRMINIMP", 12.5, true},
      {"VRMINIMP", std::int64_t{3}, true},
      {"VRMINIMP", "12.5", true},
      {"VRMINIMP", "doze", false},
      {"VRMINIMP", "12,5", false},
      {"VRMINIMP", "", false},
      {"DTINIREFSEMPER", EncodeDateTime(2024, 5, 1), true},
      {"DTINIREFSEMPER", "2024-05-01T00:00:00", true},
      {"DTINIREFSEMPER", "01/05/2024", false},
      {"DTINIREFSEMPER", 3.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " = " + c.value.toString());
    const ColumnDef* column = table.findColumn(c.column);
    ASSERT_NE(column, nullptr);
    const std::string problem = valueProblem(table, *column, c.value);
    EXPECT_EQ(problem.empty(), c.fits) << problem;
    if (!c.fits) {
      EXPECT_NE(problem.find(c.column), std::string::npos) << problem;
    }
  }
}

class SchemaTest : public test::DatabaseTest {};

TEST_P(SchemaTest, CreatesEveryTableWithItsDeclaredTypes) {
  const std::vector<std::string> created = createSchema(db());
  // The database starts empty, so the list of created tables must be as long as the schema.
  EXPECT_EQ(created.size(), schema().size());
  for (const TableDef& table : schema()) {
    SCOPED_TRACE(table.name);
    EXPECT_TRUE(db().tableExists(table.name));
    // The tables have no rows yet, so the types and sizes reported can come only from the column
    // declarations.
    const ResultSet rs = db().query("SELECT * FROM " + table.name);
    // The loop indexes both lists with the same i, so unequal lengths must stop the test first.
    ASSERT_EQ(rs.columns.size(), table.columns.size());
    for (std::size_t i = 0; i < rs.columns.size(); ++i) {
      EXPECT_EQ(rs.columns[i].name, table.columns[i].name);
      EXPECT_EQ(rs.columns[i].type, table.columns[i].type) << table.columns[i].name;
      EXPECT_EQ(rs.columns[i].size, table.columns[i].size) << table.columns[i].name;
    }
  }
}

TEST_P(SchemaTest, SecondCreationLeavesTheSchemaAndItsRowsAsTheyAre) {
  createSchema(db());
  db().execute("INSERT INTO ENCARGO (CDENCARGO, NMENCARGO) VALUES ('01', 'Frete')");
  // An empty list means that nothing was created; the next line asks the same through a second
  // connection.
  EXPECT_TRUE(createSchema(db()).empty());
  EXPECT_TRUE(createSchema(*database().connect()).empty());
  const ResultSet rs = db().query("SELECT CDENCARGO, NMENCARGO FROM ENCARGO");
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.rows[0][1], Variant("Frete"));
}

TEST_P(SchemaTest, CreatesOnlyTheMissingTables) {
  // This table differs from the declared one on purpose: column X shows afterwards whether
  // createSchema() left it alone.
  db().execute("CREATE TABLE ENCARGO (CDENCARGO VARCHAR(2) NOT NULL PRIMARY KEY, X VARCHAR(5))");
  const std::vector<std::string> created = createSchema(db());
  EXPECT_EQ(created.size(), schema().size() - 1);
  EXPECT_EQ(std::count(created.begin(), created.end(), "ENCARGO"), 0);
  // The existing table keeps its own columns.
  EXPECT_EQ(db().query("SELECT * FROM ENCARGO").columnIndex("X"), 1);
}

TEST_P(SchemaTest, KeysAreUniqueAndOtherColumnsAcceptNull) {
  createSchema(db());
  db().execute("INSERT INTO IMPOSEMPRE (CDIMPOSTO, CDEMPRESA) VALUES ('01', '01')");
  EXPECT_THROW(db().execute("INSERT INTO IMPOSEMPRE (CDIMPOSTO, CDEMPRESA) VALUES ('01', '01')"),
               EDatabaseError);
  // SQLite by itself accepts null in the primary key of an ordinary table, so the refusal there
  // depends on how the table is declared.
  EXPECT_THROW(db().execute("INSERT INTO IMPOSEMPRE (CDIMPOSTO) VALUES ('02')"), EDatabaseError);
  const ResultSet rs = db().query("SELECT * FROM IMPOSEMPRE");
  ASSERT_EQ(rs.rows.size(), 1u);
  // Starts at 2 because the two key columns come first; both are filled, so a key placed later
  // would fail the null check.
  for (std::size_t i = 2; i < rs.columns.size(); ++i) EXPECT_TRUE(rs.rows[0][i].isNull());
}

INSTANTIATE_DATABASE_TEST(SchemaTest);

}  // namespace
}  // namespace ger::sql
