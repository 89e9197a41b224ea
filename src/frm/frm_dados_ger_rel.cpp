/*
 * Builds the report form from its designs, then turns what the controls hold into a report and
 * hands it on. Each output command follows one path: GeraRelatorio reads the options through
 * OpcoesRelatorio and calls the producer registered under the code in lblCodRel, and Saida
 * supplies the installed output that previews, prints or chooses a file. Failures travel as
 * exceptions carrying the message to show. The constructor has to register classes, load the
 * designs and bind the components in that order, because the handlers use the bound pointers
 * without testing them.
 */
#include "frm/frm_dados_ger_rel.h"

#include "base/design_loader.h"
#include "base/exceptions.h"
#include "base/sysutils.h"
#include "frm/design_root.h"
#include "frm/frm_classes.h"
#include "frm/frm_designs.h"
#include "frm/report_csv.h"
#include "ui/dialog_service.h"

#include <fstream>

TfrmDadosGerRel::TfrmDadosGerRel(TComponent* owner, const std::vector<std::string_view>& designs)
    : TForm(owner) {
  RegisterFrmClasses();
  // Owns the rewritten design texts that LoadDesign borrows as views, so it has to outlive that
  // call.
  std::vector<std::string> derived;
  LoadDesign(*this,
             BaseAndDerivedDesigns(FrmDadosGerRelDesign(), designs, "TfrmDadosGerRel", derived));

  lblCodTela = BindComponent<TLabel>(*this, "lblCodTela");
  grbDadosRel = BindComponent<TGroupBox>(*this, "grbDadosRel");
  panRelat = BindComponent<TPanel>(*this, "panRelat");
  lblRelat = BindComponent<TLabel>(*this, "lblRelat");
  bvlSeparator = BindComponent<TBevel>(*this, "bvlSeparator");
  panMenu = BindComponent<TPanel>(*this, "panMenu");
  sbtVisualizar = BindComponent<TButtonFlat>(*this, "sbtVisualizar");
  sbtImprimir = BindComponent<TButtonFlat>(*this, "sbtImprimir");
  sbtSalvar = BindComponent<TButtonFlat>(*this, "sbtSalvar");
  sbtFechar = BindComponent<TButtonFlat>(*this, "sbtFechar");
  lblCodRel = BindComponent<TLabel>(*this, "lblCodRel");
  ppmSalvarRelatorio = BindComponent<TPopupMenu>(*this, "ppmSalvarRelatorio");
  rdgOrdem = BindComponent<TRadioGroup>(*this, "rdgOrdem");
  lblCodInicial = BindComponent<TLabel>(*this, "lblCodInicial");
  edtCodInicial = BindComponent<TEdit>(*this, "edtCodInicial");
  lblCodFinal = BindComponent<TLabel>(*this, "lblCodFinal");
  edtCodFinal = BindComponent<TEdit>(*this, "edtCodFinal");
  chbIdentificacao = BindComponent<TCheckBox>(*this, "chbIdentificacao");
  chbOpcoes = BindComponent<TCheckBox>(*this, "chbOpcoes");
  chbContas = BindComponent<TCheckBox>(*this, "chbContas");
  chbBaseCalc = BindComponent<TCheckBox>(*this, "chbBaseCalc");
  mnuSalvarPdf = BindComponent<TMenuItem>(*this, "mnuSalvarPdf");
  mnuSalvarCsv = BindComponent<TMenuItem>(*this, "mnuSalvarCsv");

  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  sbtFechar->OnClick = [this](TObject* s) { sbtFecharClick(s); };
  sbtVisualizar->OnClick = [this](TObject* s) { sbtVisualizarClick(s); };
  sbtImprimir->OnClick = [this](TObject* s) { sbtImprimirClick(s); };
  sbtSalvar->OnClick = [this](TObject* s) { sbtSalvarClick(s); };
  mnuSalvarPdf->OnClick = [this](TObject*) { SalvarRelatorio(ReportFileKind::Pdf); };
  mnuSalvarCsv->OnClick = [this](TObject*) { SalvarRelatorio(ReportFileKind::Csv); };

  // The derived design has set the report code by now.
  if (const ReportDefinition* report = FindReport(lblCodRel->Caption())) {
    MostraOpcoes(report->defaults);
  }
}

TfrmDadosGerRel::~TfrmDadosGerRel() = default;

void TfrmDadosGerRel::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TfrmDadosGerRel::sbtFecharClick(TObject*) {
  SetModalResult(mrCancel);
  Close();
}

void TfrmDadosGerRel::MostraOpcoes(const ReportOptions& options) {
  rdgOrdem->SetItemIndex(options.order == ReportOrder::Name ? 1 : 0);
  edtCodInicial->SetText(options.codeFrom);
  edtCodFinal->SetText(options.codeTo);
  chbIdentificacao->SetChecked(options.identity);
  chbOpcoes->SetChecked(options.options);
  chbContas->SetChecked(options.accounts);
  chbBaseCalc->SetChecked(options.calculationBase);
}

// Reverses MostraOpcoes, except that blanks around the two codes are dropped: " 10 " is handed on
// as "10".
ReportOptions TfrmDadosGerRel::OpcoesRelatorio() const {
  ReportOptions options;
  // Index 1 means by name; any other index, including no choice at all, falls back to code order.
  options.order = rdgOrdem->ItemIndex() == 1 ? ReportOrder::Name : ReportOrder::Code;
  options.codeFrom = Trim(edtCodInicial->Text());
  options.codeTo = Trim(edtCodFinal->Text());
  options.identity = chbIdentificacao->Checked();
  options.options = chbOpcoes->Checked();
  options.accounts = chbContas->Checked();
  options.calculationBase = chbBaseCalc->Checked();
  return options;
}

ReportDocument TfrmDadosGerRel::GeraRelatorio() const {
  // The caption is looked up again on each call, so a code changed after construction takes
  // effect.
  const ReportDefinition* report = FindReport(lblCodRel->Caption());
  // A report can be registered without a producer; its defaults still fill the controls, but
  // producing it is refused here.
  if (!report || !report->produce) {
    throw Exception("O relatório " + lblCodRel->Caption() + " não está disponível.");
  }
  return report->produce(OpcoesRelatorio());
}

// Asks for the current output on each call instead of keeping it, so one installed after the form
// was built is used.
ReportOutput& TfrmDadosGerRel::Saida() const {
  ReportOutput* output = CurrentReportOutput();
  if (!output) {
    throw Exception(
        "A visualização, a impressão e o PDF do relatório precisam da área de trabalho.");
  }
  return *output;
}

// The report is produced first, so that an empty one is told wherever the form runs.
void TfrmDadosGerRel::sbtVisualizarClick(TObject*) {
  const ReportDocument document = GeraRelatorio();
  Saida().Preview(document);
}

void TfrmDadosGerRel::sbtImprimirClick(TObject*) {
  const ReportDocument document = GeraRelatorio();
  Saida().Print(document);
}

// No report is produced yet; that happens in SalvarRelatorio once an entry of the menu is picked.
void TfrmDadosGerRel::sbtSalvarClick(TObject*) { Saida().ShowMenu(*ppmSalvarRelatorio); }

void TfrmDadosGerRel::SalvarRelatorio(ReportFileKind kind) {
  // The report is produced first, so that an empty one is told before a file is asked for.
  const ReportDocument document = GeraRelatorio();
  // CSV needs the output as well, because the file name is asked for through it.
  ReportOutput& output = Saida();
  const std::optional<std::string> file =
      output.ChooseFile(kind, lblCodRel->Caption() + (kind == ReportFileKind::Pdf ? ".pdf" : ".csv"));
  // No file chosen means the user gave up, so the form returns quietly.
  if (!file) return;
  if (kind == ReportFileKind::Pdf) {
    // WritePdf reports failure as a text, empty on success; it becomes an exception like the other
    // errors.
    const std::string error = output.WritePdf(document, *file);
    if (!error.empty()) throw Exception(error);
    return;
  }
  // Binary mode keeps the line ends exactly as ReportToCsv wrote them.
  std::ofstream out(*file, std::ios::binary | std::ios::trunc);
  const std::string csv = ReportToCsv(document);
  out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
  // Closing before the test flushes the buffered bytes, so a full disk shows up in the stream
  // state. The same test catches a file that could not be opened.
  out.close();
  if (!out) throw Exception("Não foi possível gravar o arquivo " + *file + ".");
}
