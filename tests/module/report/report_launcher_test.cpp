// The list launcher over the report-parameters base: the normal cursor while it is shown, its
// options reaching the report, preview, print and both saves through the report output, and
// the messages instead of an empty report or a missing desktop.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frm/report_output.h"
#include "module/report/frm_list_imposto.h"
#include "module/report/tax_list_report.h"
#include "module/shell/entry_points.h"
#include "register_form_fixture.h"
#include "support/temp_dir.h"
#include "ui/screen.h"
#include "ui/user_input.h"

namespace ger::module::test {
namespace {

// Keeps what the form sent, and answers the file question with `file`.
class RecordingOutput : public ReportOutput {
 public:
  void Preview(const ReportDocument& document) override { record("preview", document); }
  void Print(const ReportDocument& document) override { record("print", document); }
  std::optional<std::string> ChooseFile(ReportFileKind kind, const std::string& name) override {
    events.push_back(std::string(kind == ReportFileKind::Pdf ? "choose pdf " : "choose csv ") + name);
    return file;
  }
  void ShowMenu(TPopupMenu&) override { events.push_back("menu"); }
  std::string WritePdf(const ReportDocument& document, const std::string& to) override {
    record("pdf " + to, document);
    return "";
  }

  std::vector<std::string> events;
  std::vector<ReportDocument> documents;
  std::optional<std::string> file;

 private:
  void record(const std::string& what, const ReportDocument& document) {
    events.push_back(what);
    documents.push_back(document);
  }
};

class ReportLauncherTest : public RegisterFormTest {
 protected:
  void SetUp() override {
    RegisterFormTest::SetUp();
    StartServer();
    RegisterTaxListReport();
    SetReportOutput(&m_output);
  }
  void TearDown() override {
    SetReportOutput(nullptr);
    RegisterFormTest::TearDown();
    Ger00401::frmListImposto = nullptr;
    Ger00401::boIdCriado = false;
  }
  TfrmListImposto& open() {
    CriaListImposto();
    return *Ger00401::frmListImposto;
  }
  RecordingOutput m_output;
};

std::vector<std::string> codes(const ReportDocument& document) {
  std::vector<std::string> all;
  for (const ReportRecord& record : document.records) all.push_back(record.cells.at(0));
  return all;
}

TEST_F(ReportLauncherTest, TheCursorIsTheNormalOneWhileTheLauncherIsShown) {
  std::vector<TCursor> seen;
  Application->ModalRunner = [&seen](TForm&) {
    seen.push_back(Screen->Cursor());
    return 0;
  };
  open();
  EXPECT_EQ(seen, std::vector<TCursor>{crDefault});
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(ReportLauncherTest, OptionsShownAndTakenFromTheControls) {
  TfrmListImposto& form = open();
  EXPECT_EQ(form.OpcoesRelatorio(), ReportOptions{});
  EXPECT_EQ(form.lblCodRel->Caption(), "Ger004");
  EXPECT_EQ(form.lblCodTela->Caption(), "GER00401");

  form.edtCodInicial->SetText("03");
  form.edtCodFinal->SetText(" 05 ");
  form.chbOpcoes->SetChecked(false);
  form.chbBaseCalc->SetChecked(false);
  UserInput::Click(form, "sbtVisualizar");
  ASSERT_EQ(m_output.events, std::vector<std::string>{"preview"});
  const ReportDocument& shown = m_output.documents.back();
  EXPECT_EQ(codes(shown), (std::vector<std::string>{"03", "04", "05"}));
  for (const ReportRecord& record : shown.records) {
    for (const ReportDetailLine& line : record.details) {
      EXPECT_NE(line.text.rfind("Opções", 0), 0u);
      EXPECT_NE(line.text.rfind("Base de cálculo", 0), 0u);
    }
  }

  form.rdgOrdem->SetItemIndex(1);
  UserInput::Click(form, "sbtImprimir");
  ASSERT_EQ(m_output.events.back(), "print");
  EXPECT_EQ(codes(m_output.documents.back()).size(), 3u);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ReportLauncherTest, SaveMenuWritesPdfThroughTheOutputAndCsvItself) {
  ger::test::TempDir dir;
  TfrmListImposto& form = open();
  UserInput::Click(form, "sbtSalvar");
  EXPECT_EQ(m_output.events, std::vector<std::string>{"menu"});

  m_output.file = (dir.path() / "lista.pdf").string();
  Application->RunInput(form.mnuSalvarPdf, [&form] { form.mnuSalvarPdf->Click(); });
  EXPECT_EQ(m_output.events,
            (std::vector<std::string>{"menu", "choose pdf Ger004.pdf", "pdf " + *m_output.file}));

  m_output.file = (dir.path() / "lista.csv").string();
  Application->RunInput(form.mnuSalvarCsv, [&form] { form.mnuSalvarCsv->Click(); });
  EXPECT_EQ(m_output.events.back(), "choose csv Ger004.csv");
  std::ifstream in(*m_output.file, std::ios::binary);
  std::stringstream csv;
  csv << in.rdbuf();
  EXPECT_EQ(csv.str().rfind("\xEF\xBB\xBF" "Código;Sigla;", 0), 0u);
  EXPECT_NE(csv.str().find("\r\n01;ICMS;ICMS Próprio;"), std::string::npos);

  // A cancelled choice writes nothing.
  m_output.file.reset();
  const std::size_t before = m_output.events.size();
  Application->RunInput(form.mnuSalvarPdf, [&form] { form.mnuSalvarPdf->Click(); });
  EXPECT_EQ(m_output.events.size(), before + 1);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ReportLauncherTest, AnEmptyRangeIsToldInsteadOfShown) {
  TfrmListImposto& form = open();
  form.edtCodInicial->SetText("97");
  form.edtCodFinal->SetText("98");
  UserInput::Click(form, "sbtVisualizar");
  Application->RunInput(form.mnuSalvarCsv, [&form] { form.mnuSalvarCsv->Click(); });
  EXPECT_TRUE(m_output.events.empty());
  EXPECT_EQ(messages(), (std::vector<std::string>{"Nenhum imposto no intervalo informado.",
                                                  "Nenhum imposto no intervalo informado."}));
}

TEST_F(ReportLauncherTest, WithoutADesktopThePreviewSaysWhatItNeeds) {
  SetReportOutput(nullptr);
  TfrmListImposto& form = open();
  UserInput::Click(form, "sbtVisualizar");
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "A visualização, a impressão e o PDF do relatório precisam da área de "
                            "trabalho."});
}

}  // namespace
}  // namespace ger::module::test
