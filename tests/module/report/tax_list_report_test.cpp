// The list of taxes on the demonstration data, fetched through a running server: its list
// lines, its sections, its order and range, and the message instead of an empty report.

#include "module/report/tax_list_report.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "frm/report_csv.h"
#include "register_form_fixture.h"

namespace ger::module::test {
namespace {

// Every test runs against a live server with the report already registered, because produce()
// looks the report up by its code instead of calling the report unit directly. The static helpers
// read the finished document only.
class TaxListReportTest : public RegisterFormTest {
 protected:
  void SetUp() override {
    RegisterFormTest::SetUp();
    StartServer();
    RegisterTaxListReport();
  }

  ReportDocument produce(const ReportOptions& options) {
    const ReportDefinition* report = FindReport("GER004");
    EXPECT_NE(report, nullptr);
    return report->produce(options);
  }

  // Returns a reference into the document passed in, so that document must outlive the result. A
  // caller that passes a temporary has to copy the record.
  static const ReportRecord& recordOf(const ReportDocument& document, const std::string& code) {
    for (const ReportRecord& record : document.records) {
      if (record.cells.at(0) == code) return record;
    }
    // A missing tax is a non-fatal failure, so the function still has to return something. The
    // static empty record stays valid after the return, but it has no cells to index.
    ADD_FAILURE() << "no line for tax " << code;
    static const ReportRecord none;
    return none;
  }

  static bool hasDetail(const ReportRecord& record, const std::string& text) {
    for (const ReportDetailLine& line : record.details) {
      if (line.text == text) return true;
    }
    return false;
  }

  static std::vector<std::string> codes(const ReportDocument& document) {
    std::vector<std::string> all;
    for (const ReportRecord& record : document.records) all.push_back(record.cells.at(0));
    return all;
  }
};

TEST_F(TaxListReportTest, ListLinesShowTheTaxesWithTheirTextsInOneCall) {
  const ReportDocument document = produce({});
  // The account names checked below must therefore arrive with the list itself: a separate lookup
  // for them would add a second call here.
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"GetRelImposto"});
  EXPECT_EQ(document.title, "Relação de Impostos");
  EXPECT_EQ(document.issued.size(), 10u);
  ASSERT_EQ(document.columns.size(), 14u);
  EXPECT_EQ(document.columns[0].title, "Código");
  EXPECT_EQ(document.columns[6].title, "Conta ativa");
  EXPECT_EQ(document.columns[7].title, "Nome da ativa");
  ASSERT_GE(document.records.size(), 16u);

  const ReportRecord& icms = recordOf(document, "01");
  // Guards the fixed indexes below, which would otherwise read past the end of a shorter record.
  ASSERT_EQ(icms.cells.size(), 14u);
  EXPECT_EQ((std::vector<std::string>(icms.cells.begin(), icms.cells.begin() + 6)),
            (std::vector<std::string>{"01", "ICMS", "ICMS Próprio", "Estado", "Destacar Valor",
                                      "Mapa de Apuração"}));
  // The accounts come with their names; the tax expense account of ICMS is not set.
  EXPECT_FALSE(icms.cells[6].empty());
  // After the six text columns the accounts come in pairs, code and then name: 6 and 7 for the
  // first, so 7, 9 and 11 are names and 12 is the code of the fourth.
  EXPECT_EQ(icms.cells[7], "ICMS a Recuperar");
  EXPECT_EQ(icms.cells[9], "ICMS sobre Vendas");
  EXPECT_EQ(icms.cells[11], "ICMS a Recolher");
  EXPECT_EQ(icms.cells[12], "");

  const struct {
    const char* code;
    const char* agency;
    const char* treatment;
  } texts[] = {{"06", "Município", "Destacar Valor"}, {"03", "Gov. Federal", "Acrescer"},
               {"07", "Gov. Federal", "Reter na Fonte"}};
  for (const auto& t : texts) {
    SCOPED_TRACE(t.code);
    const ReportRecord& record = recordOf(document, t.code);
    EXPECT_EQ(record.cells[3], t.agency);
    EXPECT_EQ(record.cells[4], t.treatment);
    EXPECT_EQ(record.cells[5], "Documento");
  }
}

TEST_F(TaxListReportTest, SectionsFollowTheOptions) {
  // A copy, not a reference: the document from produce() is a temporary and is gone after this
  // statement.
  const ReportRecord icms = recordOf(produce({}), "01");
  // hasDetail compares whole lines, so the three spaces between the parts count too.
  EXPECT_TRUE(hasDetail(icms, "Código oficial: 046-2   Imposto na NF-e: 00 ICMS"
                              "   Beneficiário: Secretaria da Fazenda de São Paulo"));
  EXPECT_TRUE(hasDetail(icms, "Opções:"));
  EXPECT_TRUE(hasDetail(icms, "Utiliza UF de Origem"));
  EXPECT_TRUE(hasDetail(icms, "Utiliza UF de Destino"));
  EXPECT_TRUE(hasDetail(icms, "Contas:"));
  EXPECT_TRUE(hasDetail(icms, "Conta tributária: -"));
  // Either heading passes, so the test does not depend on whether this tax has calculation bases
  // in the data.
  EXPECT_TRUE(hasDetail(icms, "Base de cálculo:") || hasDetail(icms, "Base de cálculo: nenhuma"));

  ReportOptions none;
  // The sections checked above came from default options, so each must be switched off explicitly
  // to get bare list lines.
  none.identity = none.options = none.accounts = none.calculationBase = false;
  const ReportDocument plain = produce(none);
  for (const ReportRecord& record : plain.records) EXPECT_TRUE(record.details.empty());

  ReportOptions onlyOptions = none;
  onlyOptions.options = true;
  const ReportRecord options = recordOf(produce(onlyOptions), "01");
  EXPECT_EQ(options.details.front().text, "Opções:");
  for (const ReportDetailLine& line : options.details) {
    // rfind with position 0 returns 0 only when the line starts with the given text, so this
    // rejects the headings of the other sections.
    EXPECT_NE(line.text.rfind("Contas", 0), 0u);
    EXPECT_NE(line.text.rfind("Código oficial", 0), 0u);
  }
}

TEST_F(TaxListReportTest, OrderAndRangeComeFromTheOptions) {
  ReportOptions byName;
  byName.order = ReportOrder::Name;
  const ReportDocument named = produce(byName);
  for (std::size_t i = 1; i < named.records.size(); ++i) {
    // Equal names may follow each other, hence less-or-equal. The comparison is that of
    // std::string, by bytes and not by language rules.
    EXPECT_LE(named.records[i - 1].cells[2], named.records[i].cells[2]);
  }
  ReportOptions range;
  range.codeFrom = "03";
  range.codeTo = "05";
  // Both ends of the range are included.
  EXPECT_EQ(codes(produce(range)), (std::vector<std::string>{"03", "04", "05"}));
}

TEST_F(TaxListReportTest, AnEmptyRangeGivesAMessageInsteadOfAReport) {
  ReportOptions range;
  range.codeFrom = "97";
  range.codeTo = "98";
  try {
    produce(range);
    // FAIL returns from the test and throws nothing, so the handler below sees only what produce()
    // raised.
    FAIL() << "an empty report was produced";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Nenhum imposto no intervalo informado.");
  }
}

TEST_F(TaxListReportTest, CsvHasTheListLineColumnsOfEveryTax) {
  const ReportDocument document = produce({});
  const std::string csv = ReportToCsv(document);
  // The literal is split after the byte order mark because a hex escape takes every hex digit that
  // follows, and the C of "Código" is one.
  ASSERT_EQ(csv.rfind("\xEF\xBB\xBF" "Código;Sigla;Nome;Órgão;Tratamento;Tipo contábil;", 0), 0u);
  std::size_t lines = 0;
  for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) {
    ++lines;
  }
  // The header and every record end with a line break, the last one included: 16 records give 17.
  // A line break inside a cell would upset the count.
  EXPECT_EQ(lines, document.records.size() + 1);
  // The leading line break ties the match to the start of a line.
  EXPECT_NE(csv.find("\r\n01;ICMS;ICMS Próprio;Estado;Destacar Valor;Mapa de Apuração;"),
            std::string::npos);
}

}  // namespace
}  // namespace ger::module::test
