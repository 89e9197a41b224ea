// Whole scripts through the real ger-script, the real server and a small test module.

#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/running_server.h"
#include "support/temp_dir.h"

namespace {

// Status 0 goes with scripts that all passed, 1 with at least one failed script and 2 with a
// refused command line.
struct DriverRun {
  std::string output;
  // Starts at a value that none of the tests accepts as an exit status.
  int status = -1;
};

// GoogleTest builds a new fixture for each test, so every test writes its scripts into a folder of
// its own and equal names cannot collide between tests.
class DriverTest : public testing::Test {
 protected:
  // Writes a script into the test's folder and returns its path.
  std::string script(const std::string& name, const std::string& text) {
    const auto path = m_dir.path() / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the driver is started on it.
    std::ofstream(path) << text;
    return path.string();
  }

  // Runs ger-script with the test module over the given arguments and reads its standard
  // output; a run that does not end in time is killed and fails.
  DriverRun run(const std::vector<std::string>& args) {
    // The final 1 overwrites a value already present, so a setting from the developer's shell
    // cannot lead the run to another module or server.
    setenv("IMPOSTOS_MODULE", GER_SCRIPT_TEST_MODULE, 1);
    setenv("IMPOSTOS_APPSERVER", GER_SCRIPT_APPSERVER, 1);
    const ger::test::ProgramResult result = ger::test::runProgram(GER_SCRIPT_PROGRAM, args);
    return {result.output, result.exitCode};
  }

  ger::test::TempDir m_dir;
};

// Two taxes of our own, the form opened on them.
const char* const kArrange =
    "sql \"DELETE FROM IMPOSTO\"\n"
    "sql \"INSERT INTO IMPOSTO (CDIMPOSTO, NMIMPOSTO) VALUES ('01', 'Primeiro')\"\n"
    "sql \"INSERT INTO IMPOSTO (CDIMPOSTO, NMIMPOSTO) VALUES ('02', 'Segundo')\"\n"
    "call CriaImposto\n";

// One long chain in which steps rely on the state left by earlier ones, so moving a line can break
// those after it. Showing the form calls GetImposto, and the expect no-call right after it holds
// because the matched call is already used up. The check box starts checked, so one click gives
// false and its handler disables edtNome. Picking "Federal" gives index 2, as the list counts from
// 0.
TEST_F(DriverTest, PassingScriptDrivesTheFormAndReadsItsState) {
  // The deletion affects the form's data set alone: answering no leaves 2 rows, answering yes
  // leaves 1, while the table keeps tax 01. After tax 03 is inserted by SQL and the form is closed
  // and opened again, the fetch therefore brings 3 rows: 01, 02 and 03. From the last row, nav
  // prior then lands on 02.
  const std::string path = script("pass.script", std::string(kArrange) +
      "expect call GetImposto\n"
      "expect no-call\n"
      "expect count cdsImposto = 2\n"
      "expect field cdsImposto.CDIMPOSTO = \"01\"\n"
      "expect field cdsImposto.NMIMPOSTO = \"Primeiro\"\n"
      "expect state cdsImposto = browse\n"
      "expect focus edtNome\n"
      "expect frmTeste.Caption = \"Teste\"\n"
      "# an edit left empty refuses the exit: the error is shown, the focus stays\n"
      "focus chbAtivo\n"
      "expect dialog error \"Informe o nome.\"\n"
      "expect focus edtNome\n"
      "type \"ICMS\"\n"
      "expect edtNome.Text = \"ICMS\"\n"
      "click chbAtivo\n"
      "expect focus chbAtivo\n"
      "expect chbAtivo.Checked = false\n"
      "expect edtNome.Enabled = false\n"
      "pick cbbTipo \"Federal\"\n"
      "expect cbbTipo.ItemIndex = 2\n"
      "expect lblResultado.Caption = \"Federal\"\n"
      "pick cbbTipo 0\n"
      "expect cbbTipo.Text = \"Municipal\"\n"
      "page tshDois\n"
      "expect pgcPaginas.ActivePage = \"tshDois\"\n"
      "expect call GetBaseCalc false \"01\" \"E\" \"\"\n"
      "expect no-call\n"
      "cell dbgImposto NMIMPOSTO\n"
      "expect focus dbgImposto\n"
      "expect dbgImposto.SelectedField = \"NMIMPOSTO\"\n"
      "expect dbgImposto.ButtonStyle = cbsEllipsis\n"
      "button dbgImposto\n"
      "expect lblResultado.Caption = \"Botão\"\n"
      "title dbgImposto cdimposto\n"
      "expect lblResultado.Caption = \"CDIMPOSTO\"\n"
      "row dbgImposto 1\n"
      "expect field cdsImposto.CDIMPOSTO = \"02\"\n"
      "row dbgImposto 0\n"
      "expect dbgImposto.DataSourceAttached = true\n"
      "expect btnExcluir.Visible = true\n"
      "page tshUm\n"
      "answer no\n"
      "click btnExcluir\n"
      "expect dialog confirmation \"Excluir o imposto 01?\"\n"
      "expect count cdsImposto = 2\n"
      "answer yes\n"
      "click btnExcluir\n"
      "expect dialog confirmation \"Excluir o imposto 01?\"\n"
      "expect count cdsImposto = 1\n"
      "expect lblResultado.Caption = \"Excluído\"\n"
      "expect edtNome.Color = clWindow\n"
      "expect edtNome.Tag = 0.0\n"
      "expect sql \"SELECT NMIMPOSTO FROM IMPOSTO WHERE CDIMPOSTO = '02'\" = \"Segundo\"\n"
      "expect sql \"SELECT SGIMPOSTO FROM IMPOSTO WHERE CDIMPOSTO = '02'\" = null\n"
      "expect dbeNome.Text = \"Segundo\"\n"
      "expect dbeNome.DataSourceAttached = true\n"
      "nav first\n"
      "expect field cdsImposto.CDIMPOSTO = \"02\"\n"
      "sql \"INSERT INTO IMPOSTO (CDIMPOSTO, NMIMPOSTO) VALUES ('03', 'Terceiro')\"\n"
      "close\n"
      "call CriaImposto\n"
      "expect call GetImposto\n"
      "expect count cdsImposto = 3\n"
      "nav last\n"
      "expect dbeNome.Text = \"Terceiro\"\n"
      "nav prior\n"
      "expect field cdsImposto.CDIMPOSTO = \"02\"\n"
      "expect no-dialog\n");
  // The output is compared whole, so a passing script may print nothing but the summary.
  const DriverRun result = run({path});
  EXPECT_EQ(result.output, "1 passed, 0 failed\n");
  EXPECT_EQ(result.status, 0);
}

TEST_F(DriverTest, FailedExpectationsAreReportedWithLineExpectedAndActual) {
  // Passes in the same run, which shows that scripts are counted one by one and that a single
  // failure is enough for status 1.
  const std::string pass = script("ok.script", "expect sql \"SELECT 1\" = 1\n");
  const std::string fail = script("fail.script", std::string(kArrange) +
      "expect edtNome.Text = \"x\"\n"                  // 5
      "expect count cdsImposto = 3\n"                  // 6
      "expect state cdsImposto = edit\n"               // 7
      "expect dialog error \"Nada\"\n"                 // 8
      "expect call GetImposto \"01\"\n"                // 9
      "expect sql \"SELECT COUNT(*) FROM IMPOSTO\" = 5\n"  // 10
      "expect chbAtivo.ActivePage = \"x\"\n"           // 11
      "expect edtNome.DataSourceAttached = true\n"     // 12
      "click btnNada\n"                                // 13: stops the script
      "expect edtNome.Text = \"never checked\"\n");
  const DriverRun result = run({pass, fail});
  const std::string f = fail + ":";
  // Each report has the path, the line number, the line as written and then the reason. The whole
  // text is compared, so wording and order count as well.
  EXPECT_EQ(result.output,
            f + "5: expect edtNome.Text = \"x\": esperado \"x\", obtido \"\"\n" +
            f + "6: expect count cdsImposto = 3: esperado 3, obtido 2\n" +
            f + "7: expect state cdsImposto = edit: esperado edit, obtido browse\n" +
            f + "8: expect dialog error \"Nada\": esperado error \"Nada\", obtido nenhum diálogo\n" +
            f + "9: expect call GetImposto \"01\": esperado GetImposto \"01\", obtido GetImposto\n" +
            f + "10: expect sql \"SELECT COUNT(*) FROM IMPOSTO\" = 5: esperado 5, obtido 2\n" +
            f + "11: expect chbAtivo.ActivePage = \"x\": chbAtivo (TCheckBox) não tem a "
                "propriedade ActivePage\n" +
            f + "12: expect edtNome.DataSourceAttached = true: edtNome (TEdit) não tem a "
                "propriedade DataSourceAttached\n" +
            f + "13: click btnNada: nenhum formulário aberto tem o componente btnNada "
                "(o script parou aqui)\n"
                "1 passed, 1 failed\n");
  EXPECT_EQ(result.status, 1);
}

TEST_F(DriverTest, MalformedLinesFailTheScriptWithoutRunningIt) {
  const std::string path = script("bad.script",
                                  "call CriaImposto\n"
                                  "click\n"
                                  "# fine\n"
                                  "expect edtNome.Text \"y\"\n");
  const DriverRun result = run({path});
  EXPECT_EQ(result.output, path + ":2: click: esperado: click NAME\n" + path +
                               ":4: expect edtNome.Text \"y\": esperado: expect "
                               "NAME.PROPRIEDADE = VALOR\n"
                               "0 passed, 1 failed\n");
  EXPECT_EQ(result.status, 1);
}

TEST_F(DriverTest, ConfirmationWithoutAnAnswerFailsTheScript) {
  const std::string path = script("unanswered.script", std::string(kArrange) +
                                                           "type \"ICMS\"\n"
                                                           "click btnExcluir\n"
                                                           "expect count cdsImposto = 2\n");
  const DriverRun result = run({path});
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix
  // and leaves open what follows the dialog's text in the report.
  EXPECT_EQ(result.output.rfind(path + ":6: click btnExcluir: diálogo sem resposta na fila: "
                                       "confirmation \"Excluir o imposto 01?\"",
                                0),
            0u)
      << result.output;
  EXPECT_NE(result.output.find("0 passed, 1 failed\n"), std::string::npos);
  EXPECT_EQ(result.status, 1);
}

TEST_F(DriverTest, EveryScriptStartsFromAFreshDatabase) {
  // The same script twice: the second run sees the demo data again, not the first one's delete.
  const std::string path = script("fresh.script",
                                  "expect sql \"SELECT COUNT(*) FROM IMPOSTO WHERE CDIMPOSTO = "
                                  "'01'\" = 1\n"
                                  "sql \"DELETE FROM IMPOSTO\"\n"
                                  "expect sql \"SELECT COUNT(*) FROM IMPOSTO\" = 0\n");
  // If the database were shared, the second run would count 0 taxes with code 01 in its first line
  // and fail.
  const DriverRun result = run({path, path});
  EXPECT_EQ(result.output, "2 passed, 0 failed\n");
  EXPECT_EQ(result.status, 0);
}

// The tables exist, as the query runs and the form opens, but IMPOSTO has no rows.
TEST_F(DriverTest, EmptyStartsWithTheSchemaAlone) {
  const std::string path = script("empty.script",
                                  "expect sql \"SELECT COUNT(*) FROM IMPOSTO\" = 0\n"
                                  "call CriaImposto\n"
                                  "expect count cdsImposto = 0\n");
  EXPECT_EQ(run({"--empty", path}).output, "1 passed, 0 failed\n");
  const DriverRun withDemo = run({path});
  EXPECT_NE(withDemo.output.find(path + ":1: "), std::string::npos) << withDemo.output;
  EXPECT_EQ(withDemo.status, 1);
}

TEST_F(DriverTest, BadCommandLinesAreRefused) {
  // The first element names its type because the loop deduces the element type from it; the bare
  // braces that follow could not supply one.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--server", "nohost"}, {"--db"}, {"--nope", "x.script"}}) {
    // Calling front() on the empty argument list would be undefined, so that case gets a label of
    // its own.
    SCOPED_TRACE(args.empty() ? std::string("(none)") : args.front());
    EXPECT_EQ(run(args).status, 2);
  }
}

}  // namespace
