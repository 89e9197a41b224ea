// The register's own lookup texts, as its form design holds them, run on the demonstration data:
// the tables hold every column they read and both databases bind their parameters alike.

#include <gtest/gtest.h>

#include "sql/demo/demo_data.h"
#include "sql/schema.h"
#include "support/database_test.h"

namespace ger::sql {
namespace {

// Ends every part with a newline, the last one too: {"A", "B"} becomes "A\nB\n". Blanks at the end
// of a part are kept, so the statement reaches the database with its layout intact.
std::string lines(std::initializer_list<const char*> parts) {
  std::string text;
  for (const char* part : parts) text += std::string(part) + "\n";
  return text;
}

// Gives each test the schema and the demonstration rows before its body starts; the tests only
// read them.
class LookupQueriesTest : public test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // A skip inside the base SetUp only returns from that function, so without this check the
    // lines below would go on to use the database of a skipped test.
    if (IsSkipped()) return;
    createSchema(db());
    // The tables must exist before the rows go in. A fatal failure here keeps the test body from
    // running without its data.
    ASSERT_TRUE(loadDemoData(db()));
  }
};

// Runs the cases against the database of the current parameter and compares the column names and
// the first column; values in the other columns are not looked at.
TEST_P(LookupQueriesTest, RunAsWrittenAndFindTheDemoRows) {
  struct Case {
    const char* name;
    std::string sql;
    Params params;
    // In select-list order and in upper case for both databases, though PostgreSQL itself folds
    // unquoted names to lower case.
    std::vector<std::string> columns;
    // The statements without ORDER BY expect one row at most, so no case depends on an order the
    // database is free to choose.
    std::vector<std::string> firstColumn;  // values of the first column, in order
  };
  // Many texts pair a code with a flag parameter: the flag 'T' makes the OR true for every row, so
  // "qryPesqImp all" lists 01 to 16, while without it only the code counts and "qryPesqImp one"
  // finds just 10. qryPesqImposto excludes 01 and asks for 01 at once, so it can give no row. An
  // empty list still checks that the statement runs and names its columns.
  const Case cases[] = {
      {"qryVerifImpoApur",
       lines({"SELECT", "   CDIMPOSAPUR", "FROM", "   IMPOSTO", "WHERE",
              "   (CDIMPOSTO = :P_CDIMPOSTO)"}),
       {{"P_CDIMPOSTO", "14"}}, {"CDIMPOSAPUR"}, {"04"}},
      {"qryProcImposApur",
       lines({"SELECT ", "   CDIMPOSAPUR", "FROM ", "   IMPOSTO", "WHERE ",
              "   (CDIMPOSTO = :P_IMPOSAPUR)  AND", "   (NOT(CDIMPOSAPUR IS NULL))"}),
       {{"P_IMPOSAPUR", "01"}}, {"CDIMPOSAPUR"}, {}},
      {"substitution users",
       lines({"SELECT CDIMPOSTO", "  FROM IMPOSTO", " WHERE CDIMPOSTRIB = :P_CDIMPOSTO"}),
       {{"P_CDIMPOSTO", "02"}}, {"CDIMPOSTO"}, {"01"}},
      {"qryPesqImp all",
       lines({"SELECT  CDIMPOSTO,  SGIMPOSTO, NMIMPOSTO ", "FROM IMPOSTO",
              "WHERE ((CDIMPOSTO = :P_CDIMPOSTO) OR (:P_TCDIMPOSTO = 'T'))",
              "ORDER BY CDIMPOSTO"}),
       {{"P_CDIMPOSTO", ""}, {"P_TCDIMPOSTO", "T"}}, {"CDIMPOSTO", "SGIMPOSTO", "NMIMPOSTO"},
       {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15",
        "16"}},
      {"qryPesqImp one",
       lines({"SELECT  CDIMPOSTO,  SGIMPOSTO, NMIMPOSTO ", "FROM IMPOSTO",
              "WHERE ((CDIMPOSTO = :P_CDIMPOSTO) OR (:P_TCDIMPOSTO = 'T'))",
              "ORDER BY CDIMPOSTO"}),
       {{"P_CDIMPOSTO", "10"}, {"P_TCDIMPOSTO", ""}}, {"CDIMPOSTO", "SGIMPOSTO", "NMIMPOSTO"},
       {"10"}},
      {"qryVdUtProImpSu",
       lines({"SELECT CDIMPOSTO", "  FROM IMPOSTO", " WHERE CDIMPOSTO = :P_CDIMPOSTO",
              "   AND IDUTILPVRIMPBC = 'S'"}),
       {{"P_CDIMPOSTO", "10"}}, {"CDIMPOSTO"}, {"10"}},
      {"qryImpNRet",
       lines({"SELECT CDIMPOSTO,", "       NMIMPOSTO,", "       IDTRATIMPO,", "       IDPRODNOTA",
              "  FROM IMPOSTO", " WHERE CDIMPOSTO = :P_CDIMPOSTO", "   AND IDTRATIMPO <> 'R'"}),
       {{"P_CDIMPOSTO", "07"}}, {"CDIMPOSTO", "NMIMPOSTO", "IDTRATIMPO", "IDPRODNOTA"}, {}},
      {"qryTpCtPagar",
       lines({"SELECT CDTPCTPAGAR, DSTPCTPAGAR", "FROM TIPOCTPAGAR",
              "WHERE ((CDTPCTPAGAR = :P_CDTPCTPAGAR) OR (:P_TCDTPCTPAGAR = 'T'))",
              "ORDER BY CDTPCTPAGAR"}),
       {{"P_CDTPCTPAGAR", "000003"}, {"P_TCDTPCTPAGAR", ""}}, {"CDTPCTPAGAR", "DSTPCTPAGAR"},
       {"000003"}},
      {"qryTpBaixaPag",
       lines({"SELECT CDTPBAIXAPAG, NMTPBAIXAPAG", "FROM TIPOBAIXAPAG",
              "WHERE ((CDTPBAIXAPAG = :P_CDTPBAIXAPAG) OR (:P_TCDTPBAIXAPAG = 'T'))",
              "ORDER BY CDTPBAIXAPAG"}),
       {{"P_CDTPBAIXAPAG", ""}, {"P_TCDTPBAIXAPAG", "T"}}, {"CDTPBAIXAPAG", "NMTPBAIXAPAG"},
       {"01", "02", "03", "04"}},
      {"qryTipoOperac",
       lines({"SELECT", "   IDENTRSAIDOP, CDTIPOOPER,  NMTIPOOPER,",
              "   IDENTRSAIDOP||CDTIPOOPER AS  CHAVE", "FROM", "   TIPOOPERAC", "WHERE",
              "   IDENTRSAIDOP = 'S'", "ORDER BY", "   IDENTRSAIDOP, CDTIPOOPER"}),
       {}, {"IDENTRSAIDOP", "CDTIPOOPER", "NMTIPOOPER", "CHAVE"},
       {"S", "S", "S", "S", "S", "S"}},
      {"qryTpOper",
       lines({"SELECT", "   IDENTRSAIDOP,", "   CDTIPOOPER,", "   NMTIPOOPER,",
              "   IDNFPRESTSERV,", "   IDUTILNFSE", "  FROM TIPOOPERAC",
              " WHERE IDENTRSAIDOP = :P_IDENTRSAIDOP",
              "   AND ((CDTIPOOPER = :P_CDTIPOOPER) OR (:P_TODOS = 'T'))", "ORDER BY CDTIPOOPER",
              " ", " "}),
       {{"P_IDENTRSAIDOP", "E"}, {"P_CDTIPOOPER", "04"}, {"P_TODOS", ""}},
       {"IDENTRSAIDOP", "CDTIPOOPER", "NMTIPOOPER", "IDNFPRESTSERV", "IDUTILNFSE"}, {"E"}},
      {"qryContCtbl",
       lines({"SELECT", "   CDCONTCTBL,", "   NMCONTCTBL,", "   CDNVCONTCTBL", "FROM",
              "   CONTCTBL", "WHERE", "   ((CDCONTCTBL = :P_CDCONTCTBL) OR (:P_TCDCONTCTBL = 'T'))",
              "ORDER BY", "   CDCONTCTBL         "}),
       {{"P_CDCONTCTBL", "21301001"}, {"P_TCDCONTCTBL", ""}},
       {"CDCONTCTBL", "NMCONTCTBL", "CDNVCONTCTBL"}, {"21301001"}},
      {"qryFornecedor",
       lines({"SELECT", "   CDFORNECED,", "   IDTPIJURFORN,", "   NRINSJURFORN,",
              "   NMRAZSOCFORN", "FROM", "   FORNECEDOR", "WHERE",
              "   (NRINSJURFORN = :P_NRINSJURFORN OR :P_TODOS = 'T')", "ORDER BY",
              "   NRINSJURFORN"}),
       {{"P_NRINSJURFORN", "nada"}, {"P_TODOS", ""}},
       {"CDFORNECED", "IDTPIJURFORN", "NRINSJURFORN", "NMRAZSOCFORN"}, {}},
      {"qryEncargo",
       lines({"SELECT", "   CDENCARGO,", "   NMENCARGO", "FROM", "   ENCARGO", "WHERE",
              "   ((CDENCARGO = :P_CDENCARGO) OR (:P_TCDENCARGO = 'T'))", "ORDER BY",
              "   CDENCARGO   "}),
       {{"P_CDENCARGO", "02"}, {"P_TCDENCARGO", ""}}, {"CDENCARGO", "NMENCARGO"}, {"02"}},
      {"qryPesqImposto",
       lines({"SELECT", "   CDIMPOSTO,", "   SGIMPOSTO,", "   NMIMPOSTO", "FROM", "   IMPOSTO",
              "WHERE", "   ((CDIMPOSTO <> :P_CDIMPONLINE) OR (:P_TCDIMPONLINE = 'T')) AND",
              "   ((CDIMPOSTO = :P_CDIMPOSTO) OR (:P_TCDIMPOSTO = 'T'))", "ORDER BY",
              "   CDIMPOSTO", " "}),
       {{"P_CDIMPONLINE", "01"}, {"P_TCDIMPONLINE", ""}, {"P_CDIMPOSTO", "01"},
        {"P_TCDIMPOSTO", ""}},
       {"CDIMPOSTO", "SGIMPOSTO", "NMIMPOSTO"}, {}},
      {"qryEmpresa",
       lines({"SELECT CDEMPRESA, NMEMPRESA", "FROM EMPRESA",
              "WHERE (CDEMPRESA = :P_CDEMPRESA OR :P_TCDEMPRESA = 'T')", "ORDER BY CDEMPRESA"}),
       {{"P_CDEMPRESA", ""}, {"P_TCDEMPRESA", "T"}}, {"CDEMPRESA", "NMEMPRESA"},
       {"01", "02", "03"}},
      {"qryPesqEstado",
       lines({"SELECT SGESTADO, NMESTADO", "  FROM ESTADO",
              " WHERE((SGESTADO = :P_SGESTADO) OR (:P_TSGESTADO = 'T'))",
              "   AND CDPAIS = '0055'", " ORDER BY SGESTADO"}),
       {{"P_SGESTADO", "MG"}, {"P_TSGESTADO", ""}}, {"SGESTADO", "NMESTADO"}, {"MG"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultSet rs;
    // A statement that fails ends the whole test, since there would be no result to compare; the
    // mismatches below only record a failure and let the remaining cases run.
    ASSERT_NO_THROW(rs = db().query(c.sql, c.params));
    std::vector<std::string> columns, first;
    // Taken from the result's column list and not from a row, so the names are checked even when
    // nothing was found.
    for (const FieldDef& column : rs.columns) columns.push_back(column.name);
    for (const Row& row : rs.rows) first.push_back(row.at(0).toString());
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(first, c.firstColumn);
  }
}

TEST_P(LookupQueriesTest, KeyColumnOfOperationTypesJoinsDirectionAndCode) {
  // Sorting by direction and then code puts the lowest code of direction 'S' first, so row 0 is
  // expected to hold code 01.
  const ResultSet rs = db().query(
      lines({"SELECT", "   IDENTRSAIDOP, CDTIPOOPER,  NMTIPOOPER,",
             "   IDENTRSAIDOP||CDTIPOOPER AS  CHAVE", "FROM", "   TIPOOPERAC", "WHERE",
             "   IDENTRSAIDOP = 'S'", "ORDER BY", "   IDENTRSAIDOP, CDTIPOOPER"}));
  // Stops here on an empty result, because indexing row 0 below would be undefined.
  ASSERT_FALSE(rs.empty());
  // Column 3 is CHAVE: 'S' joined with '01' gives "S01", with no blank between them.
  EXPECT_EQ(rs.rows[0][3], Variant("S01"));
  // SQLite declares no type for an expression column, so the type has to come from elsewhere than
  // the table definition.
  EXPECT_EQ(rs.columns[3].type, FieldType::String);
}

INSTANTIATE_DATABASE_TEST(LookupQueriesTest);

}  // namespace
}  // namespace ger::sql
