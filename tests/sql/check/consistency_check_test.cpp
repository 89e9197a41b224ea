// The consistency check of the tax rules over both databases: one small rule set per rule that
// breaks only that rule, the demonstration data clean, and a large sound rule set clean.

#include "sql/check/consistency_check.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <set>
#include <tuple>

#include "rpc/utf8.h"
#include "sql/demo/demo_data.h"
#include "sql/schema.h"
#include "support/temp_dir.h"
#include "support/database_test.h"
#include "support/large_rule_set.h"

namespace ger::check {
namespace {

using Values = std::vector<std::pair<std::string, Variant>>;

// A stored row to insert: its table and its values.
struct StoredRow {
  // Joined into the INSERT text as it stands, so it must be a table of the schema.
  std::string table;
  // Column and value pairs in the order the INSERT lists them. A column may appear once, as
  // PostgreSQL refuses a statement that names it twice.
  Values values;
};

// A tax of that code; its acronym and name are given unless `values` has them.
StoredRow tax(const std::string& code, Values values = {}) {
  // Each missing default is put at the front, so the list ends up in reverse: tax("01",
  // {{"CDIMPOSTRIB", "01"}}) gives CDIMPOSTO 01, SGIMPOSTO T01, NMIMPOSTO "Imposto 01", then
  // CDIMPOSTRIB. The acronym matters to the tests that expect "Imposto 07 (T07)" or "Imposto 01
  // (T01)" in a message.
  const Values defaults = {{"NMIMPOSTO", "Imposto " + code}, {"SGIMPOSTO", "T" + code},
                           {"CDIMPOSTO", code}};
  for (const auto& value : defaults) {
    bool given = false;
    // A column the caller gave is left alone, which lets the UTF-8 test replace NMIMPOSTO without
    // naming the column twice.
    for (const auto& v : values) given |= v.first == value.first;
    if (!given) values.insert(values.begin(), value);
  }
  return {"IMPOSTO", std::move(values)};
}

StoredRow row(const std::string& table, Values values) { return {table, std::move(values)}; }

// The lookups most cases name: one of each, and an account with one below it.
std::vector<StoredRow> withLookups(std::vector<StoredRow> rows) {
  // The cases depend on what is absent here as much as on what is present. Accounts 3 and 4,
  // companies 07 and 09, charge 09 and state XX must stay unknown. Adjustment 0001 exists just for
  // side R and operation 01 just for direction E, so naming them from the other side has to be
  // reported. Account 11 makes account 1 one with accounts below it, while 2 and 11 can be used.
  // Check the cases before adding a row.
  const std::vector<StoredRow> lookups = {
      row("FORNECEDOR", {{"CDFORNECED", "000000000000000000001"}}),
      row("CONTCTBL", {{"CDCONTCTBL", "1"}}),
      row("CONTCTBL", {{"CDCONTCTBL", "11"}}),
      row("CONTCTBL", {{"CDCONTCTBL", "2"}}),
      row("TIPOCTPAGAR", {{"CDTPCTPAGAR", "000001"}}),
      row("TIPOBAIXAPAG", {{"CDTPBAIXAPAG", "01"}}),
      row("TIPOAJUSTECT", {{"IDRECPAG", "R"}, {"CDAJUSTE", "0001"}}),
      row("TIPOOPERAC", {{"IDENTRSAIDOP", "E"}, {"CDTIPOOPER", "01"}}),
      row("ESTADO", {{"CDPAIS", "0055"}, {"SGESTADO", "SP"}}),
      row("ENCARGO", {{"CDENCARGO", "01"}}),
      row("EMPRESA", {{"CDEMPRESA", "01"}}),
  };
  // Rows are inserted in list order, so the lookups are stored ahead of the rows that name them.
  rows.insert(rows.begin(), lookups.begin(), lookups.end());
  return rows;
}

// A charge row of a calculation base.
StoredRow charge(const std::string& tax, const std::string& sequence, Values values) {
  // There is no check for given columns as in tax(), so `values` must not hold these three. The
  // "E" marks a row that brings in a charge; the cases build rows that bring in another tax with
  // row() and "I".
  values.insert(values.begin(), {{"CDIMPOSTO", tax}, {"NRSEQUBCALC", sequence},
                                 {"IDTIPOBCALC", "E"}});
  return row("BASECALC", std::move(values));
}

// What a finding must be: its tax, rule and severity, and words its message holds.
struct Expected {
  // Also checked against the text: the message has to begin with "Imposto " and this code.
  std::string tax;
  std::string rule;
  Severity severity;
  // A fragment found anywhere in the message. It usually holds the part that sets the case apart,
  // such as the missing code, the field or the path of a cycle, so the rest of the wording can
  // change freely.
  std::string words;
};

// One rule set and the complete list of findings it must give. A case can hold both sides of a
// limit: in DueDayOutOfRange the days 32, -1 and 1.5 of taxes 01, 02 and 05 are reported, while 0
// and 31 of taxes 03 and 04 must pass.
struct Case {
  const char* name;
  // Inserted in this order into emptied tables, so a case has to bring along each row it refers
  // to, by itself or through withLookups.
  std::vector<StoredRow> rows;
  // Empty means that no finding at all is accepted. The order is free, but a rule that reports
  // twice is listed twice, as PREVINCOMPL is for the missing payable type and for the missing
  // IDCONTAPAGGUIA.
  std::vector<Expected> expected;
};

class ConsistencyCheckTest : public test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // A skip in the base class only returns from its own SetUp, so this one has to ask before it
    // touches the database.
    if (IsSkipped()) return;
    sql::createSchema(db());
  }

  // Builds the statement from the row's pairs and binds the values. tax("01") becomes INSERT INTO
  // IMPOSTO (CDIMPOSTO, SGIMPOSTO, NMIMPOSTO) VALUES (:P_CDIMPOSTO, :P_SGIMPOSTO, :P_NMIMPOSTO).
  // Binding keeps quotes, zero bytes and broken UTF-8 in a value out of the SQL text, which the
  // test of invalid texts relies on.
  void insert(const StoredRow& row) {
    std::string columns, params;
    sql::Params values;
    for (const auto& [column, value] : row.values) {
      columns += (columns.empty() ? "" : ", ") + column;
      params += (params.empty() ? ":P_" : ", :P_") + column;
      values.push_back({"P_" + column, value});
    }
    db().execute("INSERT INTO " + row.table + " (" + columns + ") VALUES (" + params + ")",
                 values);
  }

  // Checks that the findings are exactly the expected ones, each once.
  void expectFindings(const std::vector<Expected>& expected) {
    const Findings findings = checkConsistency(db());
    // Multisets ignore the order of the findings but keep repeats, so a finding reported twice
    // fails where one was expected. The message is left out, because the cases know only a part of
    // it.
    std::multiset<std::tuple<std::string, std::string, Severity>> found, wanted;
    for (const Finding& f : findings) found.insert({f.cdImposto, f.cdRegra, f.severity});
    for (const Expected& e : expected) wanted.insert({e.tax, e.rule, e.severity});
    EXPECT_EQ(found, wanted);
    for (const Expected& e : expected) {
      // The words are looked for apart from the comparison above. Several findings can share a tax
      // and a rule, so it is enough that one of them holds the words: for PREVINCOMPL one expected
      // entry matches the message with CDTPCTPAGAR and the other the one with IDCONTAPAGGUIA.
      bool worded = false;
      for (const Finding& f : findings)
        worded |= f.cdImposto == e.tax && f.cdRegra == e.rule &&
                  f.dsMensagem.find(e.words) != std::string::npos &&
                  f.dsMensagem.find("Imposto " + e.tax) == 0;
      EXPECT_TRUE(worded) << e.tax << " " << e.rule << ": \"" << e.words << "\"";
    }
  }
};

// Each case breaks one rule; a rule set without the break would give no finding at all.
const Case kCases[] = {
    {"SoundTaxes", {tax("01"), tax("02", {{"CDIMPOSTRIB", "01"}, {"CDIMPOSAPUR", "01"}})}, {}},
    {"BlankCodeIsNoReference", {tax("01", {{"CDIMPOSTRIB", " "}, {"CDIMPOSAPUR", "  "}})}, {}},
    {"CycleOfTwo",
     {tax("01", {{"CDIMPOSTRIB", "02"}}), tax("02", {{"CDIMPOSTRIB", "01"}})},
     {{"01", "CICLO", Severity::Error, "01 → 02 → 01"},
      {"02", "CICLO", Severity::Error, "02 → 01 → 02"}}},
    {"CycleOfFive",
     {tax("01", {{"CDIMPCARGATRIB", "02"}}), tax("02", {{"CDIMPCARGATRIB", "03"}}),
      tax("03", {{"CDIMPCARGATRIB", "04"}}), tax("04", {{"CDIMPCARGATRIB", "05"}}),
      tax("05", {{"CDIMPCARGATRIB", "01"}}), tax("06", {{"CDIMPCARGATRIB", "03"}})},
     {{"01", "CICLO", Severity::Error, "01 → 02 → 03 → 04 → 05 → 01"},
      {"02", "CICLO", Severity::Error, "Imposto para Carga Tributária"},
      {"03", "CICLO", Severity::Error, "5 impostos"},
      {"04", "CICLO", Severity::Error, "CDIMPCARGATRIB"},
      {"05", "CICLO", Severity::Error, "05 → 01 → 02 → 03 → 04 → 05"}}},
    {"ChainAcrossKindsIsNoCycle",
     {tax("01", {{"CDLUCROPRESUMI", "02"}}), tax("02", {{"CDIMPOSREGNORMA", "01"}})},
     {}},
    {"CycleInTheComposition",
     {tax("01", {{"CDIMPOSAPUR", "02"}}), tax("02", {{"CDIMPOSAPUR", "01"}})},
     {{"01", "CICLO", Severity::Error, "Impostos para Apuração"},
      {"02", "CICLO", Severity::Error, "Impostos para Apuração"}}},
    {"SelfSubstitution", {tax("01", {{"CDIMPOSTRIB", "01"}})},
     {{"01", "AUTOREF", Severity::Warning, "Subst. Tributária"}}},
    {"SelfTaxBurden", {tax("01", {{"CDIMPCARGATRIB", "01"}})},
     {{"01", "AUTOREF", Severity::Warning, "Carga Tributária"}}},
    {"SelfPresumedProfit", {tax("01", {{"CDLUCROPRESUMI", "01"}})},
     {{"01", "AUTOREF", Severity::Warning, "Lucro Presumido"}}},
    {"SelfNormalRegime", {tax("01", {{"CDIMPOSREGNORMA", "01"}})},
     {{"01", "AUTOREF", Severity::Warning, "Regime Normal"}}},
    {"SelfTaxValue", {tax("01", {{"CDIMPOBASERET", "01"}})},
     {{"01", "AUTOREF", Severity::Warning, "valor do imposto"}}},
    {"SelfComposition", {tax("01", {{"CDIMPOSAPUR", "01"}})},
     {{"01", "AUTOREF", Severity::Error, "Apuração"}}},
    {"MissingTax", {tax("01", {{"CDIMPOBASERET", "99"}})},
     {{"01", "IMPINEX", Severity::Error, "o imposto 99 não existe"}}},
    {"MissingGroupTax", {tax("01", {{"CDIMPOSAPUR", "98"}})},
     {{"01", "IMPINEX", Severity::Error, "98"}}},
    {"SoundLookups",
     withLookups({tax("01", {{"CDFORNECED", "000000000000000000001"}, {"CDCCTBLATIV", "11"},
                             {"CDCCTBLDESP", "2"}, {"CDTPCTPAGAR", "000001"},
                             {"CDTPBAIXAPAG", "01"}, {"CDAJUCTREC", "0001"},
                             {"CDTIPOPERFATU", "01"}, {"DSVRDADOSADICTPOP", "T"},
                             {"DSESTCALCDIFAL", "N"}, {"DSESTDIFALDENT", " SP "}}),
                  charge("01", "0001", {{"CDENCARGO", "01"}, {"CDEMPRESABC", "T"}}),
                  row("BASECALCTPOPER", {{"IDENTRSAIDOP", "E"}, {"CDTIPOOPER", "01"},
                                         {"CDIMPOSTO", "01"}, {"NRSEQBCALTPOP", "01"},
                                         {"CDIMPOBCALC", "01"}, {"CDEMPRESABCTP", "01"}}),
                  row("CCTBIMPFORN", {{"CDIMPOSTO", "01"}, {"IDTPIJURIMPO", "J"},
                                      {"CDCCTBPASSIF", "2"}}),
                  row("IMPOSEMPRE", {{"CDIMPOSTO", "01"}, {"CDEMPRESA", "01"}})}),
     {}},
    {"MissingSupplier", withLookups({tax("01", {{"CDFORNECED", "9"}})}),
     {{"01", "FORINEX", Severity::Error, "o fornecedor 9 não existe"}}},
    {"MissingAccount", withLookups({tax("01", {{"CDCCTBLPASS", "3"}})}),
     {{"01", "CTAINEX", Severity::Error, "Conta do Passivo\" (CDCCTBLPASS), a conta contábil 3"}}},
    {"AccountWithAccountsBelow", withLookups({tax("01", {{"CDCCTBLDADM", "1"}})}),
     {{"01", "CTANFOLHA", Severity::Error, "a conta contábil 1 tem contas abaixo dela"}}},
    {"MissingPayableType", withLookups({tax("01", {{"CDTPCTPAGAR", "000009"}})}),
     {{"01", "TCPINEX", Severity::Error, "000009"}}},
    {"MissingSettlementType", withLookups({tax("01", {{"CDTPBAIXAPAG", "09"}})}),
     {{"01", "TBXINEX", Severity::Error, "o tipo de baixa 09"}}},
    {"AdjustmentOfTheOtherSide", withLookups({tax("01", {{"CDAJUCTPAG", "0001"}})}),
     {{"01", "AJUINEX", Severity::Error, "Tipo de Ajuste a Pagar"}}},
    {"MissingOperationInAList", withLookups({tax("01", {{"CDTIPOPERFATU", "01, 07"}})}),
     {{"01", "TOPINEX", Severity::Error, "o tipo de operação 07 não existe"}}},
    {"MissingStateInAList", withLookups({tax("01", {{"DSESTCALCDIFAL", "SP,XX"}})}),
     {{"01", "UFINEX", Severity::Error, "o estado XX não existe"}}},
    {"MissingCharge", withLookups({tax("01"), charge("01", "0001", {{"CDENCARGO", "09"}})}),
     {{"01", "ENCINEX", Severity::Error, "lista Base de Cálculo, linha CDIMPOSTO=01;NRSEQUBCALC=0001"}}},
    {"MissingCompanyOfABaseRow",
     withLookups({tax("01"), charge("01", "0001", {{"CDENCARGO", "01"}, {"CDEMPRESABC", "09"}})}),
     {{"01", "EMPINEX", Severity::Error, "a empresa 09"}}},
    {"BaseRowOfAMissingTax", withLookups({charge("05", "0001", {{"CDENCARGO", "01"}})}),
     {{"05", "IMPINEX", Severity::Error, "o imposto 05 não existe"}}},
    {"OperationTypeOfTheOtherDirection",
     withLookups({tax("01"), tax("02"),
                  row("BASECALCTPOPER", {{"IDENTRSAIDOP", "S"}, {"CDTIPOOPER", "01"},
                                         {"CDIMPOSTO", "01"}, {"NRSEQBCALTPOP", "01"},
                                         {"CDIMPOBCALC", "02"}})}),
     {{"01", "TOPINEX", Severity::Error, "o tipo de operação 01 não existe"}}},
    {"MissingPersonTypeAccount",
     withLookups({tax("01"), row("CCTBIMPFORN", {{"CDIMPOSTO", "01"}, {"IDTPIJURIMPO", "F"},
                                                 {"CDCCTBDESPIF", "4"}})}),
     {{"01", "CTAINEX", Severity::Error, "Contas por Tipo de Pessoa"}}},
    {"MissingCompanyParameters",
     withLookups({tax("01"), row("IMPOSEMPRE", {{"CDIMPOSTO", "01"}, {"CDEMPRESA", "07"}})}),
     {{"01", "EMPINEX", Severity::Error, "Parâmetros por Empresa"}}},
    {"ForecastPayableWithoutItsNeeds",
     withLookups({tax("01", {{"IDGERCNTPAGIMP", "S"}, {"CDFORNECED", "000000000000000000001"},
                             {"CDIMPOSTONFE", "01"}})}),
     {{"01", "PREVINCOMPL", Severity::Error, "exige o tipo de conta a pagar (CDTPCTPAGAR)"},
      {"01", "PREVINCOMPL", Severity::Error, "IDCONTAPAGGUIA"}}},
    {"SoundForecastPayable",
     withLookups({tax("01", {{"IDGERCNTPAGIMP", "S"}, {"CDFORNECED", "000000000000000000001"},
                             {"CDIMPOSTONFE", "01"}, {"CDTPCTPAGAR", "000001"},
                             {"IDCONTAPAGGUIA", "G"}})}),
     {}},
    {"NoPeriodWithoutDate", {tax("01", {{"IDCALCBCMENSDIA", "S"}})},
     {{"01", "SEMPERDATA", Severity::Error, "\"Sem Período\""}}},
    {"NoPeriodWithDate", {tax("01", {{"IDCALCBCMENSDIA", "S"}, {"DTINIREFSEMPER", "2024-01-01"}})},
     {}},
    {"SubstitutionValueWithoutItsTax", {tax("01", {{"IDVRIMPSTRIB", "S"}})},
     {{"01", "OPCAOINCOMPL", Severity::Error, "CDIMPOSTRIB"}}},
    {"ValueByQuantityWithExcludedOptions",
     {tax("01", {{"IDUTVLRQTDEIMPO", "S"}, {"IDUTREDUBC", "S"}, {"VRMAXIMP", 10.5},
                 {"IDUTPARCDED", "N"}, {"VRMINBASECAL", 0}})},
     {{"01", "QTDEOPCAO", Severity::Error, "exclui IDUTREDUBC, VRMAXIMP, que"}}},
    {"DueDayOutOfRange", {tax("01", {{"NRDIAVENCGUIA", 32}}), tax("02", {{"NRDIAVENCGUIA", -1}}),
                          tax("03", {{"NRDIAVENCGUIA", 0}}), tax("04", {{"NRDIAVENCGUIA", 31}}),
                          tax("05", {{"NRDIAVENCGUIA", 1.5}})},
     {{"01", "DIAVENC", Severity::Error, "é 32; deve ser de 1 a 31"},
      {"02", "DIAVENC", Severity::Error, "NRDIAVENCGUIA"},
      {"05", "DIAVENC", Severity::Error, "NRDIAVENCGUIA"}}},
    {"SubstitutionByATaxOnItsOwnValue",
     {tax("01", {{"CDIMPOSTRIB", "02"}}), tax("02", {{"IDUTILPVRIMPBC", "S"}})},
     {{"01", "SUBSTPROPRIO", Severity::Error, "utiliza o próprio valor"}}},
    {"SameTaxTwiceUnderOverlappingConditions",
     {tax("01"), tax("02"),
      row("BASECALC", {{"CDIMPOSTO", "01"}, {"NRSEQUBCALC", "0001"}, {"IDTIPOBCALC", "I"},
                       {"CDIMPOBCALC", "02"}, {"IDTRATIMPOBC", "A"}, {"CDCFOPIMPO", "102"}}),
      row("BASECALC", {{"CDIMPOSTO", "01"}, {"NRSEQUBCALC", "0002"}, {"IDTIPOBCALC", "I"},
                       {"CDIMPOBCALC", "02"}, {"IDTRATIMPOBC", "A"}, {"CDCSTIMPO", "00"}})},
     {{"01", "BCSOBREP", Severity::Error, "pela linha CDIMPOSTO=01;NRSEQUBCALC=0001"}}},
    {"SameTaxAddedAndDeducted",
     withLookups({tax("01"), tax("02"),
                  row("BASECALC", {{"CDIMPOSTO", "01"}, {"NRSEQUBCALC", "0001"},
                                   {"IDTIPOBCALC", "I"}, {"CDIMPOBCALC", "02"},
                                   {"IDTRATIMPOBC", "A"}, {"CDEMPRESABC", "T"}}),
                  row("BASECALC", {{"CDIMPOSTO", "01"}, {"NRSEQUBCALC", "0002"},
                                   {"IDTIPOBCALC", "I"}, {"CDIMPOBCALC", "02"},
                                   {"IDTRATIMPOBC", "D"}, {"CDEMPRESABC", "01"}})}),
     {{"01", "BCSOBREP", Severity::Error, "somado e deduzido"}}},
    {"SameChargeTwice",
     withLookups({tax("01"), charge("01", "0001", {{"CDENCARGO", "01"}}),
                  charge("01", "0002", {{"CDENCARGO", "01"}})}),
     {{"01", "BCSOBREP", Severity::Error, "o encargo 01 entra na base"}}},
    {"DisjointConditionsAndOtherItems",
     withLookups({tax("01"), tax("02"), tax("03"),
                  charge("01", "0001", {{"CDENCARGO", "01"}, {"CDCFOPIMPO", "102"}}),
                  charge("01", "0002", {{"CDENCARGO", "01"}, {"CDCFOPIMPO", "101"}}),
                  row("BASECALC", {{"CDIMPOSTO", "01"}, {"NRSEQUBCALC", "0003"},
                                   {"IDTIPOBCALC", "I"}, {"CDIMPOBCALC", "02"}}),
                  row("BASECALC", {{"CDIMPOSTO", "01"}, {"NRSEQUBCALC", "0004"},
                                   {"IDTIPOBCALC", "I"}, {"CDIMPOBCALC", "03"}}),
                  row("BASECALC", {{"CDIMPOSTO", "03"}, {"NRSEQUBCALC", "0001"},
                                   {"IDTIPOBCALC", "I"}, {"CDIMPOBCALC", "02"}})}),
     {}},
    {"OperationRowsOverlapping",
     withLookups({tax("01"), tax("02"),
                  row("BASECALCTPOPER", {{"IDENTRSAIDOP", "E"}, {"CDTIPOOPER", "01"},
                                         {"CDIMPOSTO", "01"}, {"NRSEQBCALTPOP", "01"},
                                         {"CDIMPOBCALC", "02"}, {"CDFISCIMPOTPOP", "1"}}),
                  row("BASECALCTPOPER", {{"IDENTRSAIDOP", "E"}, {"CDTIPOOPER", "01"},
                                         {"CDIMPOSTO", "01"}, {"NRSEQBCALTPOP", "02"},
                                         {"CDIMPOBCALC", "02"}, {"CDFISCIMPOTPOP", "1"}})}),
     {{"01", "BCSOBREP", Severity::Error, "NRSEQBCALTPOP=01"}}},
    {"OperationRowRepeatingAGeneralRow",
     withLookups({tax("01"), tax("02"),
                  row("BASECALC", {{"CDIMPOSTO", "01"}, {"NRSEQUBCALC", "0001"},
                                   {"IDTIPOBCALC", "I"}, {"CDIMPOBCALC", "02"},
                                   {"IDTRATIMPOBC", "A"}, {"CDCSTIMPO", "10"}}),
                  row("BASECALCTPOPER", {{"IDENTRSAIDOP", "E"}, {"CDTIPOOPER", "01"},
                                         {"CDIMPOSTO", "01"}, {"NRSEQBCALTPOP", "01"},
                                         {"CDIMPOBCALC", "02"}, {"IDTRATIMPOBCTPOP", "A"},
                                         {"CDCSTIMPOTPOP", "10"}}),
                  row("BASECALCTPOPER", {{"IDENTRSAIDOP", "E"}, {"CDTIPOOPER", "01"},
                                         {"CDIMPOSTO", "01"}, {"NRSEQBCALTPOP", "02"},
                                         {"CDIMPOBCALC", "02"}, {"IDTRATIMPOBCTPOP", "A"},
                                         {"CDCSTIMPOTPOP", "20"}})}),
     {{"01", "BCREPETE", Severity::Warning, "repete a linha CDIMPOSTO=01;NRSEQUBCALC=0001"}}},
    {"NestedGroups",
     {tax("01"), tax("02", {{"CDIMPOSAPUR", "01"}}), tax("03", {{"CDIMPOSAPUR", "02"}})},
     {{"03", "APURANINH", Severity::Error, "não podem ser aninhados"}}},
};

// Runs the whole table of cases on one database per kind, which avoids making the schema anew for
// each case. The checks used are non-fatal, so a case with wrong findings does not stop the ones
// after it.
TEST_P(ConsistencyCheckTest, EachRuleFindsItsBreakAndNothingElse) {
  // In the cycle cases each member gets its own finding, with the path starting at itself: 01 → 02
  // → 01 for tax 01 and 02 → 01 → 02 for tax 02. Tax 06 in CycleOfFive points into the ring
  // without being part of it and must give nothing. ChainAcrossKindsIsNoCycle goes out by
  // CDLUCROPRESUMI and back by CDIMPOSREGNORMA; a loop counts only within one kind of reference.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Rows left from the case before would add findings or supply a reference that should be
    // missing.
    for (const sql::TableDef& table : sql::schema()) db().execute("DELETE FROM " + table.name);
    // For the BCSOBREP cases a condition left out does not restrict its row: one row with just
    // CDCFOPIMPO 102 and another with just CDCSTIMPO 00 can both apply, so they overlap.
    // CDCFOPIMPO 102 against 101 cannot, and that case must be clean. BCREPETE follows the same
    // thought: the operation row with 10 repeats the general row with 10, and the one with 20 does
    // not.
    for (const StoredRow& row : c.rows) insert(row);
    expectFindings(c.expected);
  }
}

TEST_P(ConsistencyCheckTest, FindingNamesItsRowAndPage) {
  // One row with two breaks of different severity: its substitution refers to itself, a warning,
  // and its CDIMPOSAPUR names tax 55, which does not exist, an error.
  insert(tax("07", {{"CDIMPOSTRIB", "07"}, {"CDIMPOSAPUR", "55"}}));
  const Findings findings = checkConsistency(db());
  // Fatal on mismatch, because the lines below index both findings.
  ASSERT_EQ(findings.size(), 2u);
  // Errors come first.
  EXPECT_EQ(findings[0].cdRegra, "IMPINEX");
  EXPECT_EQ(findings[0].nmPagina, "tshImposApur");
  EXPECT_EQ(findings[1].cdRegra, "AUTOREF");
  // The page follows the field and not the table: both findings are about the same IMPOSTO row,
  // yet CDIMPOSTRIB and CDIMPOSAPUR lead to different pages.
  EXPECT_EQ(findings[1].nmPagina, "tshFormulario");
  for (const Finding& f : findings) {
    EXPECT_EQ(f.nmTabela, "IMPOSTO");
    EXPECT_EQ(f.dsChave, "CDIMPOSTO=07");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(f.dsMensagem.rfind("Imposto 07 (T07), lista Impostos, linha CDIMPOSTO=07: ", 0),
              0u)
        << f.dsMensagem;
  }
  // The message comes last because it may hold semicolons itself, as in the key
  // CDIMPOSTO=01;NRSEQUBCALC=0001. A reader of the line can split at the first three and no
  // further.
  EXPECT_EQ(findingLine(findings[0]), "E;07;IMPINEX;" + findings[0].dsMensagem);
}

TEST_P(ConsistencyCheckTest, DemoDataHasNoError) {
  // Fatal, since with no data loaded the loop below would have nothing to look at and the test
  // would pass.
  ASSERT_TRUE(sql::loadDemoData(db()));
  // Warnings are allowed: they point at rows worth a look, not at contradictions.
  for (const Finding& f : checkConsistency(db()))
    EXPECT_EQ(f.severity, Severity::Warning) << findingLine(f);
}

// Only SQLite can hold such texts; PostgreSQL refuses them when they are stored.
TEST_P(ConsistencyCheckTest, TextsThatAreNotUtf8AreFoundAndQuoted) {
  if (kind() == sql::DatabaseKind::PostgreSQL) GTEST_SKIP() << "PostgreSQL cannot hold such texts";
  // The byte FF cannot occur in UTF-8, and the message has to show it as the four characters \xFF.
  insert(tax("01", {{"NMIMPOSTO", std::string("IPI\xFF")}}));
  // The length 3 keeps the zero byte, which would otherwise end the text after "0". The literal is
  // split because "\01" in one piece would be read as a single octal escape. The blank CDENCARGO
  // names no charge, so no ENCINEX finding joins the expected ones.
  insert(charge("01", std::string("0\0" "1", 3), {{"CDENCARGO", " "}}));
  std::vector<Expected> expected = {
      {"01", "TEXTOUTF8", Severity::Error, "\"IPI\\xFF\" do campo NMIMPOSTO não é um texto UTF-8"},
      {"01", "TEXTOUTF8", Severity::Error, "NRSEQUBCALC=0\\x001: o valor"}};
  expectFindings(expected);
  // The findings quote the broken values, so their own message and key must still come out as
  // valid text.
  for (const Finding& f : checkConsistency(db()))
    EXPECT_EQ(rpc::textFault(f.dsMensagem + f.dsChave), rpc::TextFault::None) << f.dsMensagem;
}

// A thousand taxes with their lists and no contradiction.
TEST_P(ConsistencyCheckTest, LargeSoundRuleSetIsClean) {
  test::storeLargeRuleSet(db(), 1000);
  const RuleSet rules = readRuleSet(db());
  EXPECT_EQ(rules.taxes.size(), 1000u);
  // That is 2998 rows. The sizes are checked first, so that a clean result cannot come from rules
  // that were not stored or not read.
  EXPECT_EQ(rules.baseCalc.rows().size(), 1000u + 2 * 999u);
  // Checks the same rule set that was counted above instead of reading the database again; each
  // finding becomes a failure of its own that shows its line.
  for (const Finding& f : checkConsistency(rules)) ADD_FAILURE() << findingLine(f);
}

// The command line prints one line a finding and tells errors by its exit status.
TEST_P(ConsistencyCheckTest, CommandLineReportsAndExits) {
  // Runs the program through the shell and returns its exit status, with its standard output in
  // `out`. Error output is not captured. The quotes keep the shell from interpreting the URL,
  // which must therefore hold no single quote.
  const auto runOn = [](const std::string& url, std::string& out) {
    const std::string command = std::string(GER_DB) + " --db '" + url + "' --check";
    FILE* pipe = popen(command.c_str(), "r");
    // An exit status lies between 0 and 255, so -1 cannot be mistaken for one.
    if (!pipe) return -1;
    char buffer[512];
    out.clear();
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // Waits for the program to end. The output has been read to its end by then, so the program is
    // not left blocked on a full pipe.
    const int status = pclose(pipe);
    // A program ended by a signal has no exit status and gives -1 as well.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const auto run = [&](std::string& out) { return runOn(database().url(), out); };
  std::string out;
  insert(tax("01", {{"CDIMPOSTRIB", "01"}}));
  // A warning alone leaves the status at 0, though its line, marked A, is still printed.
  EXPECT_EQ(run(out), 0);
  EXPECT_EQ(out.rfind("A;01;AUTOREF;Imposto 01 (T01), lista Impostos", 0), 0u) << out;
  insert(tax("02", {{"CDIMPOBASERET", "99"}}));
  // One error is enough for status 1, with the warning of tax 01 still in place.
  EXPECT_EQ(run(out), 1);
  EXPECT_EQ(out.rfind("E;02;IMPINEX;", 0), 0u) << out;
  // The line break in front shows that the warning starts a later line: errors come first even
  // though tax 02 would follow tax 01 by code.
  EXPECT_NE(out.find("\nA;01;AUTOREF;"), std::string::npos) << out;
  // A database without the register's tables cannot be checked: that is not "errors found".
  const ger::test::TempDir empty;
  // The file does not exist yet in the fresh directory. A SQLite URL is used for either kind of
  // database under test, as the outcome depends on the missing tables.
  EXPECT_EQ(runOn("sqlite:" + (empty.path() / "vazio.db").string(), out), 2);
}

// TEST_P only defines the tests; they get their database kinds, and so run at all, through this
// instantiation.
INSTANTIATE_DATABASE_TEST(ConsistencyCheckTest);

}  // namespace
}  // namespace ger::check
