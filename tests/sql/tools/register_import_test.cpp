// The import of a register document: the round trip between the two kinds of database, every
// kind of problem listed at its place with nothing changed, the trial run and the replacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/date_time.h"
#include "sql/demo/demo_data.h"
#include "sql/schema.h"
#include "sql/tools/register_export.h"
#include "sql/tools/register_import.h"
#include "support/database_test.h"
#include "support/test_database.h"

namespace ger::tools {
namespace {

// A fixed export time, so that two exports of equal registers can be compared as text.
const TDateTime kStamp = IsoToDateTime("2026-03-04T05:06:07");

// The document without the parts a round trip may change: the time and the history.
std::string withoutTimeAndHistory(const std::string& document) {
  // The result serves only for comparison and is no longer valid JSON, because the second cut also
  // takes the brace that closes "tables". Both members must be present: erase() throws when its
  // start was not found.
  std::string out = document;
  const std::size_t stamp = out.find("\"exported\":\"");
  // The opening "exported":" is 12 characters long, so the search for the closing quote starts at
  // the first digit. The 2 adds that quote and the comma after it: with a time of 19 characters,
  // 12 + 19 + 2 = 33 characters go.
  out.erase(stamp, out.find('"', stamp + 12) + 2 - stamp);
  // Cuts from HISTORICO up to the references, so any table written after HISTORICO would drop out
  // of the comparison too.
  const std::size_t history = out.find(",\"HISTORICO\":");
  out.erase(history, out.find(",\"references\":") - history);
  return out;
}

// The table name becomes part of the SQL text, since a parameter can stand for a value but not for
// a table.
std::int64_t count(sql::Connection& db, const std::string& table) {
  return db.query("SELECT COUNT(*) FROM " + table).rows.at(0).at(0).toInt();
}

// A document of one tax (with the fields given) and, optionally, more tables.
std::string document(const std::string& taxRows, const std::string& moreTables = "",
                     const std::string& header = "\"format\":\"impostos-export\",\"version\":1") {
  // Each row in taxRows is a JSON array of three values in the order of the fields below: code,
  // name, supplier. moreTables must begin with a comma, because it follows the closed IMPOSTO
  // table.
  return "{" + header +
         ",\"exported\":\"2026-01-01T00:00:00\",\"tables\":{\"IMPOSTO\":{\"fields\":["
         "{\"name\":\"CDIMPOSTO\",\"type\":\"string\",\"size\":2},"
         "{\"name\":\"NMIMPOSTO\",\"type\":\"string\",\"size\":30},"
         "{\"name\":\"CDFORNECED\",\"type\":\"string\",\"size\":21}],\"rows\":[" +
         taxRows + "]}" + moreTables + "},\"references\":{}}";
}

// A list row for tax 99, which neither the document it is joined to nor the empty database holds.
const std::string kBaseCalcOf99 =
    ",\"BASECALC\":{\"fields\":[{\"name\":\"CDIMPOSTO\",\"type\":\"string\",\"size\":2},"
    "{\"name\":\"NRSEQUBCALC\",\"type\":\"string\",\"size\":4}],"
    "\"rows\":[[\"99\",\"1\"]]}";

class RegisterImportTest : public test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // A skip in the base SetUp() returns only from that method. Without this check db() would be
    // used with no connection behind it.
    if (IsSkipped()) return;
    sql::createSchema(db());
  }
  ImportResult import(const std::string& text, ImportOptions options = {}) {
    // Replaces any user the caller has set, so all imports made through this helper run under the
    // same name.
    options.user = "teste";
    return importRegister(db(), text, options);
  }
};

// The demo register exported, imported with its references into an empty database of the
// other kind and exported again gives the same document, apart from the time and the history.
TEST_P(RegisterImportTest, RoundTripToTheOtherKindOfDatabase) {
  // Both kinds are needed whichever one is being tested, so the SQLite case is skipped as well
  // when there is no server.
  if (!test::postgresTestUrl()) GTEST_SKIP() << "sem servidor PostgreSQL de teste";
  const sql::DatabaseKind other = kind() == sql::DatabaseKind::SQLite
                                      ? sql::DatabaseKind::PostgreSQL
                                      : sql::DatabaseKind::SQLite;
  sql::loadDemoData(db());
  const std::string first = exportRegister(db(), kStamp);
  // Declared before its connection, so that the connection is closed first when the test ends.
  const test::TestDatabase target(other);
  const auto connection = target.connect();
  sql::createSchema(*connection);
  ImportOptions options;
  options.withReferences = true;
  // Calls importRegister() directly, because the import() helper writes to the test's own database
  // and not to the target.
  const ImportResult result = importRegister(*connection, first, options);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(result.problems.empty()) << result.problems.front();
  EXPECT_TRUE(result.written);
  // added counts taxes alone, not the rows of their lists; the target was empty, so it must equal
  // the number of taxes in the source.
  EXPECT_EQ(result.added, count(db(), "IMPOSTO"));
  const std::string second = exportRegister(*connection, kStamp);
  EXPECT_EQ(withoutTimeAndHistory(first), withoutTimeAndHistory(second));
  // The import records its own history, one row per row it wrote, whatever the file held.
  EXPECT_GE(count(*connection, "HISTORICO"), count(db(), "IMPOSTO") + count(db(), "BASECALC"));
}

struct ProblemCase {
  const char* name;
  std::string text;
  std::string expected;  // the start of the first problem line
};

// Each kind of problem is listed at its place, and nothing is written.
TEST_P(RegisterImportTest, EveryProblemListedAtItsPlaceAndNothingChanges) {
  const std::string good = document("[\"01\",\"Imposto 01\",null]");
  // Rows are numbered from 1: in "texto longo" the first row is good and "123" is too long for a
  // code of 2, so the message names linha 2. Two spaces fit that size but are still refused as a
  // key. The header and table cases pass no tax rows, which leaves one fault in each. The case
  // with CDIMPOSTONFE is written out in full because document() has no such field.
  const ProblemCase cases[] = {
      {"nao JSON", "isto não é JSON", "O arquivo não é um JSON válido"},
      {"truncado", good.substr(0, good.size() / 2), "O arquivo não é um JSON válido"},
      {"outro formato", document("", "", "\"format\":\"outro\",\"version\":1"),
       "O arquivo não é uma exportação do cadastro de impostos"},
      {"outra versao", document("", "", "\"format\":\"impostos-export\",\"version\":2"),
       "A versão 2 do arquivo não é conhecida"},
      {"membro desconhecido", document("", "", "\"format\":\"impostos-export\",\"version\":1,"
                                               "\"extra\":0"),
       "O arquivo traz o membro desconhecido \"extra\""},
      {"tabela desconhecida", document("", ",\"NOVA\":{\"fields\":[],\"rows\":[]}"),
       "A tabela \"NOVA\" não é conhecida em \"tables\""},
      {"campo desconhecido",
       document("", ",\"BASECALC\":{\"fields\":[{\"name\":\"XPTO\",\"type\":\"float\"}],"
                    "\"rows\":[]}"),
       "A tabela BASECALC do arquivo traz o campo desconhecido XPTO"},
      {"texto longo", document("[\"01\",\"Imposto 01\",null],[\"123\",\"Longo\",null]"),
       "IMPOSTO linha 2, campo CDIMPOSTO: "},
      {"tipo errado", document("[\"01\",5,null]"), "IMPOSTO linha 1, campo NMIMPOSTO: O valor"},
      {"U+0000", document("[\"01\",\"a\\u0000b\",null]"), "IMPOSTO linha 1, campo NMIMPOSTO: "},
      {"chave em branco", document("[\"  \",\"Branco\",null]"),
       "IMPOSTO linha 1, campo CDIMPOSTO: "},
      {"linha curta", document("[\"01\",\"Imposto 01\"]"), "IMPOSTO linha 1: A linha tem 2"},
      {"chave repetida", document("[\"01\",\"A\",null],[\"01\",\"B\",null]"),
       "IMPOSTO linha 2: A linha repete a chave da linha 1"},
      {"fornecedor inexistente", document("[\"01\",\"Imposto 01\",\"999\"]"),
       "IMPOSTO linha 1: "},
      {"imposto da nota inexistente",
       "{\"format\":\"impostos-export\",\"version\":1,\"tables\":{\"IMPOSTO\":{\"fields\":["
       "{\"name\":\"CDIMPOSTO\",\"type\":\"string\",\"size\":2},{\"name\":\"CDIMPOSTONFE\","
       "\"type\":\"string\",\"size\":2}],\"rows\":[[\"01\",\"77\"]]}},\"references\":{}}",
       "IMPOSTO linha 1, campo CDIMPOSTONFE: "},
      {"lista de imposto inexistente", document("[\"01\",\"Imposto 01\",null]", kBaseCalcOf99),
       "BASECALC linha 1: "},
  };
  // The cases share one database, so the zero counts at the end of each pass also guarantee that
  // the next case starts from an empty register.
  for (const ProblemCase& c : cases) {
    const ImportResult result = import(c.text);
    ASSERT_FALSE(result.problems.empty()) << c.name;
    // rfind() with position 0 can match only at the start, which makes this a test for a prefix;
    // the wording after it may change freely.
    EXPECT_EQ(result.problems.front().rfind(c.expected, 0), 0u)
        << c.name << ": " << result.problems.front();
    EXPECT_FALSE(result.written) << c.name;
    EXPECT_EQ(count(db(), "IMPOSTO"), 0) << c.name;
    EXPECT_EQ(count(db(), "HISTORICO"), 0) << c.name;
  }
  // The same good document imports, so the cases fail for their fault alone.
  const ImportResult result = import(good);
  // Also shows that the refused imports left nothing behind that would hinder a good one.
  EXPECT_TRUE(result.problems.empty()) << result.problems.front();
  EXPECT_EQ(count(db(), "IMPOSTO"), 1);
}

// Every problem of a file is listed, not only the first.
TEST_P(RegisterImportTest, ListsEveryProblemAtOnce) {
  // Row 1 has a code that is too long, row 2 a number in place of a name, and row 3 a supplier
  // that does not exist. The third must be reported even though the first two rows have already
  // failed.
  const ImportResult result =
      import(document("[\"123\",\"Longo\",null],[\"02\",5,null],[\"03\",\"Bom\",\"999\"]"));
  ASSERT_EQ(result.problems.size(), 3u);
  for (const char* place : {"IMPOSTO linha 1, campo CDIMPOSTO: ",
                            "IMPOSTO linha 2, campo NMIMPOSTO: ", "IMPOSTO linha 3: "}) {
    // The order of the lines is left open. With exactly three lines and three different prefixes,
    // each line must answer to one of them.
    EXPECT_TRUE(std::any_of(result.problems.begin(), result.problems.end(),
                            [&](const std::string& line) { return line.rfind(place, 0) == 0; }))
        << place;
  }
  EXPECT_EQ(count(db(), "IMPOSTO"), 0);
}

TEST_P(RegisterImportTest, DryRunChangesNothing) {
  ImportOptions options;
  options.dryRun = true;
  const ImportResult result = import(document("[\"01\",\"Imposto 01\",null]"), options);
  EXPECT_TRUE(result.problems.empty());
  // A trial run still counts what it would have added; only written tells it apart from a real
  // import.
  EXPECT_EQ(result.added, 1);
  EXPECT_FALSE(result.written);
  EXPECT_EQ(count(db(), "IMPOSTO"), 0);
  EXPECT_EQ(count(db(), "HISTORICO"), 0);
}

// A tax that exists is refused, and replaced with all its lists only when asked.
TEST_P(RegisterImportTest, ExistingTaxRefusedUnlessReplaced) {
  // The first import gives tax 01 a BASECALC row, so that the replacement below has a list to
  // remove.
  ASSERT_TRUE(import(document("[\"01\",\"Antigo\",null]",
                              ",\"BASECALC\":{\"fields\":[{\"name\":\"CDIMPOSTO\",\"type\":"
                              "\"string\",\"size\":2},{\"name\":\"NRSEQUBCALC\",\"type\":"
                              "\"string\",\"size\":4}],\"rows\":[[\"01\",\"1\"]]}"))
                  .written);
  const std::string renamed = document("[\"01\",\"Novo\",null]");
  const ImportResult refused = import(renamed);
  ASSERT_EQ(refused.problems.size(), 1u);
  EXPECT_EQ(refused.problems[0].rfind("IMPOSTO linha 1, campo CDIMPOSTO: O imposto 01 já existe",
                                      0),
            0u)
      << refused.problems[0];
  EXPECT_FALSE(refused.written);
  EXPECT_EQ(db().query("SELECT NMIMPOSTO FROM IMPOSTO").rows.at(0).at(0).toString(), "Antigo");
  // Taken after the refused import, so that only the replacement can account for the growth
  // checked at the end.
  const std::int64_t historyBefore = count(db(), "HISTORICO");
  ImportOptions options;
  options.replace = true;
  const ImportResult replaced = import(renamed, options);
  EXPECT_TRUE(replaced.problems.empty()) << replaced.problems.front();
  // A tax that takes the place of another counts as replaced and not as added.
  EXPECT_EQ(replaced.replaced, 1);
  EXPECT_EQ(replaced.added, 0);
  EXPECT_EQ(db().query("SELECT NMIMPOSTO FROM IMPOSTO").rows.at(0).at(0).toString(), "Novo");
  // The new document has no BASECALC table, yet the old row must go: a replacement does not merge
  // the old lists into the new tax.
  EXPECT_EQ(count(db(), "BASECALC"), 0);
  // The history is added to and not replaced along with the tax.
  EXPECT_GT(count(db(), "HISTORICO"), historyBefore);
}

INSTANTIATE_DATABASE_TEST(RegisterImportTest);

}  // namespace
}  // namespace ger::tools
