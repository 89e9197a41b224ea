/*
 * Checks the sample data against the rules the rest of the schema expects: it goes only into an
 * empty database, its references resolve, its coded fields hold known codes and its values fit
 * their columns. Before each test the fixture creates the schema and then loads the data, in that
 * order because the load needs the tables. Many checks ask the database for the offending rows and
 * compare the answer with an empty set, so a failure prints the codes at fault. Since such a check
 * also passes when there is nothing to look at, several tests confirm as well that the data uses
 * what they examined.
 */
#include "sql/demo/demo_data.h"

#include <gtest/gtest.h>

#include <set>

#include "sql/document_number.h"
#include "sql/schema.h"
#include "support/database_test.h"

namespace ger::sql {
namespace {

class DemoDataTest : public test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // A skip in the base SetUp does not leave this function, so it must return before it touches
    // db().
    if (IsSkipped()) return;
    createSchema(db());
    // True means that the data was written. A fatal failure in SetUp keeps googletest from running
    // the test body, so no test goes on with empty tables.
    ASSERT_TRUE(loadDemoData(db()));
  }

  // Collects the first column of the result as text. Being a set, it drops repeated values and the
  // row order, so a test that cares about duplicates has to count the rows itself.
  std::set<std::string> column(const std::string& sql) {
    std::set<std::string> values;
    for (const Row& row : db().query(sql).rows) values.insert(row.at(0).toString());
    return values;
  }
};

TEST_P(DemoDataTest, LoadsOnlyIntoAnEmptyDatabase) {
  // The fixture has already loaded the data, so the second load must refuse and leave this number
  // of taxes as it is.
  const std::size_t taxes = db().query("SELECT CDIMPOSTO FROM IMPOSTO").rows.size();
  EXPECT_FALSE(loadDemoData(db()));
  EXPECT_EQ(db().query("SELECT CDIMPOSTO FROM IMPOSTO").rows.size(), taxes);

  // One row in any table is enough to leave the database alone.
  test::TestDatabase other(kind());
  auto connection = other.connect();
  createSchema(*connection);
  connection->execute("INSERT INTO EMPRESA (CDEMPRESA, NMEMPRESA) VALUES ('99', 'Própria')");
  EXPECT_FALSE(loadDemoData(*connection));
  // The company row is in a different table from the taxes, yet no tax may have been written: the
  // check for existing rows covers more than the table about to be filled.
  EXPECT_TRUE(connection->query("SELECT CDIMPOSTO FROM IMPOSTO").empty());
}

TEST_P(DemoDataTest, HoldsTheUsualBrazilianTaxes) {
  const std::set<std::string> acronyms = column("SELECT SGIMPOSTO FROM IMPOSTO");
  for (const char* acronym : {"ICMS", "ICMS ST", "IPI", "PIS", "COFINS", "ISSQN", "IRRF", "CSLL",
                              "INSS", "DIFAL", "FCP", "II", "IOF", "PIS ST", "COFINS ST"}) {
    // On a set, count is 0 or 1, so this only asks whether the acronym is present. Further taxes
    // in the data are allowed.
    EXPECT_EQ(acronyms.count(acronym), 1u) << acronym;
  }
  for (const std::string& code : column("SELECT CDIMPOSTO FROM IMPOSTO")) {
    SCOPED_TRACE(code);
    EXPECT_EQ(code.size(), 2u);
    // The casts are needed because isdigit is undefined for negative char values.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(code[0])) &&
                std::isdigit(static_cast<unsigned char>(code[1])));
  }
}

// Each query joins a reference to its target with a LEFT JOIN and keeps the rows where the
// reference is set but the target came back null. A tax whose CDIMPOSTRIB names a code absent from
// IMPOSTO is listed by its own code, while a null reference is accepted where the column is
// optional.
TEST_P(DemoDataTest, EveryReferencedCodeExists) {
  struct Case {
    const char* what;
    const char* orphans;  // rows whose reference does not resolve
  };
  // Two kinds of query go beyond a plain lookup. An assessment group must exist, must not belong
  // to a group itself and must not be the tax itself, so groups are one level deep. The account
  // queries count the level 5 accounts found and compare them with the number of account columns
  // that are filled: three filled columns with one pointing to a level 4 account give 2 against 3,
  // and the tax is listed. An account named in two columns of one row is found once, so it is
  // listed too.
  const Case cases[] = {
      {"substitution tax",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN IMPOSTO B ON B.CDIMPOSTO = A.CDIMPOSTRIB "
       "WHERE A.CDIMPOSTRIB IS NOT NULL AND B.CDIMPOSTO IS NULL"},
      {"burden tax",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN IMPOSTO B ON B.CDIMPOSTO = A.CDIMPCARGATRIB "
       "WHERE A.CDIMPCARGATRIB IS NOT NULL AND B.CDIMPOSTO IS NULL"},
      {"presumed-profit tax",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN IMPOSTO B ON B.CDIMPOSTO = A.CDLUCROPRESUMI "
       "WHERE A.CDLUCROPRESUMI IS NOT NULL AND B.CDIMPOSTO IS NULL"},
      {"normal-regime tax",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN IMPOSTO B ON B.CDIMPOSTO = A.CDIMPOSREGNORMA "
       "WHERE A.CDIMPOSREGNORMA IS NOT NULL AND B.CDIMPOSTO IS NULL"},
      {"base tax",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN IMPOSTO B ON B.CDIMPOSTO = A.CDIMPOBASERET "
       "WHERE A.CDIMPOBASERET IS NOT NULL AND B.CDIMPOSTO IS NULL"},
      {"assessment group",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN IMPOSTO B ON B.CDIMPOSTO = A.CDIMPOSAPUR "
       "WHERE A.CDIMPOSAPUR IS NOT NULL AND (B.CDIMPOSTO IS NULL OR B.CDIMPOSAPUR IS NOT NULL "
       "OR A.CDIMPOSAPUR = A.CDIMPOSTO)"},
      {"beneficiary",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN FORNECEDOR F ON F.CDFORNECED = A.CDFORNECED "
       "AND F.NRINSJURFORN = A.NRINSJURFORN AND F.IDTPIJURFORN = A.IDTPIJURFORN "
       "WHERE A.CDFORNECED IS NOT NULL AND F.CDFORNECED IS NULL"},
      {"payable type",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN TIPOCTPAGAR T ON T.CDTPCTPAGAR = A.CDTPCTPAGAR "
       "WHERE A.CDTPCTPAGAR IS NOT NULL AND T.CDTPCTPAGAR IS NULL"},
      {"settlement type",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN TIPOBAIXAPAG T "
       "ON T.CDTPBAIXAPAG = A.CDTPBAIXAPAG WHERE A.CDTPBAIXAPAG IS NOT NULL "
       "AND T.CDTPBAIXAPAG IS NULL"},
      {"receivable adjustment",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN TIPOAJUSTECT T ON T.IDRECPAG = 'R' "
       "AND T.CDAJUSTE = A.CDAJUCTREC WHERE A.CDAJUCTREC IS NOT NULL AND T.CDAJUSTE IS NULL"},
      {"payable adjustment",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN TIPOAJUSTECT T ON T.IDRECPAG = 'P' "
       "AND T.CDAJUSTE = A.CDAJUCTPAG WHERE A.CDAJUCTPAG IS NOT NULL AND T.CDAJUSTE IS NULL"},
      {"invoice tax",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN IMPOSTONFE N "
       "ON N.CDIMPOSTONFE = A.CDIMPOSTONFE WHERE A.CDIMPOSTONFE IS NOT NULL "
       "AND N.CDIMPOSTONFE IS NULL"},
      {"tax accounts (analytic)",
       "SELECT A.CDIMPOSTO FROM IMPOSTO A LEFT JOIN CONTCTBL C ON C.CDNVCONTCTBL = '5' AND "
       "C.CDCONTCTBL IN (A.CDCCTBLATIV, A.CDCCTBLPASS, A.CDCCTBLDESP, A.CDCCTBLDADM) "
       "GROUP BY A.CDIMPOSTO HAVING COUNT(C.CDCONTCTBL) <> "
       "(CASE WHEN A.CDCCTBLATIV IS NULL THEN 0 ELSE 1 END) + "
       "(CASE WHEN A.CDCCTBLPASS IS NULL THEN 0 ELSE 1 END) + "
       "(CASE WHEN A.CDCCTBLDESP IS NULL THEN 0 ELSE 1 END) + "
       "(CASE WHEN A.CDCCTBLDADM IS NULL THEN 0 ELSE 1 END)"},
      {"person-type accounts (analytic)",
       "SELECT P.CDIMPOSTO FROM CCTBIMPFORN P LEFT JOIN CONTCTBL C ON C.CDNVCONTCTBL = '5' AND "
       "C.CDCONTCTBL IN (P.CDCCTBATIVIF, P.CDCCTBPASSIF, P.CDCCTBDESPIF, P.CDCCTBDADMIF) "
       "GROUP BY P.CDIMPOSTO, P.IDTPIJURIMPO HAVING COUNT(C.CDCONTCTBL) <> "
       "(CASE WHEN P.CDCCTBATIVIF IS NULL THEN 0 ELSE 1 END) + "
       "(CASE WHEN P.CDCCTBPASSIF IS NULL THEN 0 ELSE 1 END) + "
       "(CASE WHEN P.CDCCTBDESPIF IS NULL THEN 0 ELSE 1 END) + "
       "(CASE WHEN P.CDCCTBDADMIF IS NULL THEN 0 ELSE 1 END)"},
      {"person-type tax and kind",
       "SELECT P.CDIMPOSTO FROM CCTBIMPFORN P LEFT JOIN IMPOSTO I ON I.CDIMPOSTO = P.CDIMPOSTO "
       "WHERE I.CDIMPOSTO IS NULL OR P.IDTPIJURIMPO NOT IN ('J', 'F', 'I', 'O')"},
      {"base charges",
       "SELECT B.CDIMPOSTO FROM BASECALC B LEFT JOIN ENCARGO E ON E.CDENCARGO = B.CDENCARGO "
       "WHERE B.IDTIPOBCALC = 'E' AND E.CDENCARGO IS NULL"},
      {"base taxes",
       "SELECT B.CDIMPOSTO FROM BASECALC B LEFT JOIN IMPOSTO I ON I.CDIMPOSTO = B.CDIMPOBCALC "
       "LEFT JOIN IMPOSTO O ON O.CDIMPOSTO = B.CDIMPOSTO "
       "WHERE O.CDIMPOSTO IS NULL OR (B.IDTIPOBCALC = 'I' AND I.CDIMPOSTO IS NULL) "
       "OR B.IDTIPOBCALC NOT IN ('E', 'I')"},
      {"base companies",
       "SELECT B.CDIMPOSTO FROM BASECALC B LEFT JOIN EMPRESA E ON E.CDEMPRESA = B.CDEMPRESABC "
       "WHERE B.CDEMPRESABC IS NOT NULL AND E.CDEMPRESA IS NULL"},
      {"operation-type base",
       "SELECT B.CDIMPOSTO FROM BASECALCTPOPER B LEFT JOIN TIPOOPERAC T "
       "ON T.IDENTRSAIDOP = B.IDENTRSAIDOP AND T.CDTIPOOPER = B.CDTIPOOPER "
       "LEFT JOIN IMPOSTO I ON I.CDIMPOSTO = B.CDIMPOBCALC "
       "LEFT JOIN IMPOSTO O ON O.CDIMPOSTO = B.CDIMPOSTO "
       "LEFT JOIN EMPRESA E ON E.CDEMPRESA = B.CDEMPRESABCTP "
       "WHERE T.CDTIPOOPER IS NULL OR I.CDIMPOSTO IS NULL OR O.CDIMPOSTO IS NULL "
       "OR (B.CDEMPRESABCTP IS NOT NULL AND E.CDEMPRESA IS NULL)"},
      {"company parameters",
       "SELECT P.CDIMPOSTO FROM IMPOSEMPRE P LEFT JOIN IMPOSTO I ON I.CDIMPOSTO = P.CDIMPOSTO "
       "LEFT JOIN EMPRESA E ON E.CDEMPRESA = P.CDEMPRESA "
       "WHERE I.CDIMPOSTO IS NULL OR E.CDEMPRESA IS NULL"},
      {"fiscal rules",
       "SELECT R.CDREGRAFISC FROM REGRAFISCAL R LEFT JOIN IMPOSTO I ON I.CDIMPOSTO = R.CDIMPOSTO "
       "WHERE I.CDIMPOSTO IS NULL OR (R.IDUTRANGEMB = 'S' AND I.IDUTRANGEMB <> 'S')"},
  };
  for (const Case& c : cases) {
    // The trace puts the name of the relation into the failure, because the set itself shows only
    // codes.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(column(c.orphans), std::set<std::string>{});
  }
  // The references are really used, not left empty.
  for (const char* used : {"CDIMPOSTRIB", "CDIMPCARGATRIB", "CDLUCROPRESUMI", "CDIMPOSREGNORMA",
                           "CDIMPOBASERET", "CDIMPOSAPUR", "CDFORNECED", "CDAJUCTREC",
                           "CDAJUCTPAG", "CDTPCTPAGAR", "CDTPBAIXAPAG", "CDCCTBLATIV"}) {
    // A column name cannot be bound as a parameter, so it is joined into the text; the names come
    // from the fixed list above.
    EXPECT_FALSE(
        column(std::string("SELECT CDIMPOSTO FROM IMPOSTO WHERE ") + used + " IS NOT NULL")
            .empty())
        << used;
  }
  // A fiscal rule with this flag set requires a tax with the flag set too. At least one such rule
  // must exist, or that query would have nothing to test.
  EXPECT_FALSE(column("SELECT CDREGRAFISC FROM REGRAFISCAL WHERE IDUTRANGEMB = 'S'").empty());
  EXPECT_EQ(column("SELECT IDTIPOBCALC FROM BASECALC"), (std::set<std::string>{"E", "I"}));
}

TEST_P(DemoDataTest, SuppliersHaveValidDocuments) {
  const ResultSet rs = db().query("SELECT IDTPIJURFORN, NRINSJURFORN, NMRAZSOCFORN FROM FORNECEDOR");
  std::set<std::string> kinds;
  for (const Row& row : rs.rows) {
    SCOPED_TRACE(row[2].toString());
    const std::string kind = row[0].string(), number = row[1].string();
    kinds.insert(kind);
    // The person kind decides which document applies: J is a company with a CNPJ, F a natural
    // person with a CPF. Any other kind fails in the else branch.
    if (kind == "J") {
      EXPECT_TRUE(isValidCnpj(number)) << number;
    } else {
      EXPECT_EQ(kind, "F");
      EXPECT_TRUE(isValidCpf(number)) << number;
    }
  }
  // Both kinds must be present, which shows that both branches above really ran.
  EXPECT_EQ(kinds, (std::set<std::string>{"F", "J"}));
  const std::set<std::string> names = column("SELECT NMRAZSOCFORN FROM FORNECEDOR");
  EXPECT_EQ(names.count("Receita Federal do Brasil"), 1u);
}

TEST_P(DemoDataTest, HoldsTheTwentySevenStatesOfBrazil) {
  const std::set<std::string> expected = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                          "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                          "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
  // The register's own state lookup.
  const ResultSet rs = db().query(
      "SELECT SGESTADO, NMESTADO FROM ESTADO WHERE((SGESTADO = :P_SGESTADO) OR "
      "(:P_TSGESTADO = 'T')) AND CDPAIS = '0055' ORDER BY SGESTADO",
      {{"P_SGESTADO", ""}, {"P_TSGESTADO", "T"}});
  std::set<std::string> actual;
  for (const Row& row : rs.rows) actual.insert(row[0].string());
  EXPECT_EQ(actual, expected);
  // The set hides repeated states, so the number of rows is compared as well.
  EXPECT_EQ(rs.rows.size(), expected.size());  // no state twice
  // The accented name shows that the text passed through the load and the database without a
  // change of encoding.
  EXPECT_EQ(column("SELECT NMESTADO FROM ESTADO WHERE SGESTADO = 'SP'"),
            std::set<std::string>{"São Paulo"});
}

TEST_P(DemoDataTest, ChartOfAccountsHasCompleteAndIncompleteLevels) {
  // Code lengths of the levels of the picture "9.9.9.99.999".
  const std::size_t lengths[] = {1, 2, 3, 5, 8};
  const ResultSet rs = db().query("SELECT CDCONTCTBL, CDNVCONTCTBL FROM CONTCTBL");
  // All codes are collected first so that a parent is found wherever its row comes in the result.
  const std::set<std::string> codes = column("SELECT CDCONTCTBL FROM CONTCTBL");
  std::set<std::string> levels;
  for (const Row& row : rs.rows) {
    const std::string code = row[0].string(), level = row[1].string();
    SCOPED_TRACE(code);
    levels.insert(level);
    // This check is fatal because the level becomes an array index below; a level of "9" would
    // read past the end of lengths.
    ASSERT_TRUE(level >= "1" && level <= "5") << level;
    // Levels are the characters '1' to '5', the array starts at zero: level "4" gives index 3 and
    // so a code of 5 digits.
    const int index = level[0] - '1';
    EXPECT_EQ(code.size(), lengths[index]);
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
    if (index > 0) {
      // The parent's code is the beginning of the child's. A level 4 code such as 11201 needs the
      // level 3 account 112, the first lengths[2] = 3 digits. Level 1 has no parent and is left
      // out.
      EXPECT_EQ(codes.count(code.substr(0, lengths[index - 1])), 1u) << "parent";
    }
  }
  // All five levels must occur, so each length and each parent step has been tested at least once.
  EXPECT_EQ(levels, (std::set<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_P(DemoDataTest, CodedFieldsHoldOnlyTheirCodes) {
  struct Case {
    const char* column;
    std::set<std::string> codes;  // "" stands for null
  };
  // Shared by the yes/no columns at the end of the list. It has no entry for null, so those
  // columns must be filled in each tax.
  const std::set<std::string> flag = {"S", "N"};
  const Case cases[] = {
      {"IDTRATIMPO", {"A", "D", "V", "R"}},
      {"IDORGARRECAD", {"M", "E", "F"}},
      {"IDDESCRFONTE", {"", "A", "P", "R", "N"}},
      {"IDFORMAPUR", {"C", "P", "D", "E"}},
      {"CDTRIBISSQN", {"", "I", "N", "R", "S"}},
      {"IDMODBCNFE", {"0", "1", "2", "3", "9"}},
      {"IDMODBCSTNFE", {"0", "1", "2", "3", "4", "5", "9"}},
      {"IDCONSVRIMPAG", {"T", "P"}},
      {"IDCONTAPAGGUIA", {"", "R", "P"}},
      {"IDNFFORAPERAPU", {"I", "S", "N"}},
      {"IDTPINFODADOSADIC", {"", "V", "M", "B"}},
      {"IDTIPCONTAB", {"D", "M"}},
      {"IDPRODNOTA", {"P", "C"}},
      {"IDCALCBCMENSDIA", {"M", "D", "S"}},
      {"IDUTMUNIORIG", {"O", "D", "N"}},
      {"IDGERCNTPAGIMP", flag},
      {"IDIMPORECUP", flag},
      {"IDUTRANGEMB", flag},
      {"IDUTILPVRIMPBC", flag},
      {"IDGERVRDADOSADIC", flag},
      {"IDCONSISTENT", flag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    // COALESCE turns null into a text that is looked up like any other code, so whether a column
    // may be null is decided by its list alone.
    for (const std::string& value :
         column(std::string("SELECT COALESCE(") + c.column + ", '') FROM IMPOSTO")) {
      // The check goes one way: a stored value missing from the list fails, but a listed code that
      // no tax uses does not. A new code in the sample data must therefore be added to the list.
      EXPECT_EQ(c.codes.count(value), 1u) << "'" << value << "'";
    }
  }
  // A start date only where the base has no period.
  EXPECT_EQ(column("SELECT CDIMPOSTO FROM IMPOSTO WHERE (DTINIREFSEMPER IS NULL) = "
                   "(IDCALCBCMENSDIA = 'S')"),
            std::set<std::string>{});
}

TEST_P(DemoDataTest, EveryStoredValueFitsItsColumn) {
  // The tables come from the schema definition, so a table added there is tested without a change
  // here, and it needs sample rows too, because only HISTORICO may be empty.
  for (const TableDef& table : schema()) {
    // SELECT * returns the columns in the order the table was created with, and the loop below
    // pairs them by position with table.columns. The two orders must stay the same, or values
    // would be checked against the wrong column.
    const ResultSet rs = db().query("SELECT * FROM " + table.name);
    // The history starts empty: only saves write it.
    EXPECT_EQ(rs.empty(), table.name == "HISTORICO") << table.name;
    for (const Row& row : rs.rows) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        // valueProblem describes what is wrong with a value for its column, and that description
        // appears in the failure together with the table name.
        const std::string problem = valueProblem(table, table.columns[i], row[i]);
        EXPECT_EQ(problem, "") << table.name;
      }
    }
  }
}

INSTANTIATE_DATABASE_TEST(DemoDataTest);

}  // namespace
}  // namespace ger::sql
