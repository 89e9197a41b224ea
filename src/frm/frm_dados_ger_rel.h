#pragma once
// TfrmDadosGerRel: the suite's report-parameters form, shown modally. It holds the options
// group (grbDadosRel with panRelat, lblRelat and bvlSeparator), the button bar panMenu with the
// report code lblCodRel, the screen code lblCodTela and the save-report menu
// ppmSalvarRelatorio. A derived form passes its design, applied over the base's. The options
// (order, code range, sections) go to the report registered under the code in lblCodRel, and
// the produced report to the installed report output: preview, printer, PDF or CSV file.

#include <string_view>
#include <vector>

#include "brv/button_flat.h"
#include "frm/report_output.h"
#include "frm/report_registry.h"
#include "ui/bevel.h"
#include "ui/check_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/menu_item.h"
#include "ui/panel.h"
#include "ui/radio_group.h"

class TfrmDadosGerRel : public TForm {
 public:
  COMPONENT_CLASS(TfrmDadosGerRel, TForm)
  explicit TfrmDadosGerRel(TComponent* owner, const std::vector<std::string_view>& designs = {});
  ~TfrmDadosGerRel() override;

  TLabel* lblCodTela = nullptr;
  TGroupBox* grbDadosRel = nullptr;
  TPanel* panRelat = nullptr;
  TLabel* lblRelat = nullptr;
  TBevel* bvlSeparator = nullptr;
  TRadioGroup* rdgOrdem = nullptr;
  TLabel* lblCodInicial = nullptr;
  TEdit* edtCodInicial = nullptr;
  TLabel* lblCodFinal = nullptr;
  TEdit* edtCodFinal = nullptr;
  TCheckBox* chbIdentificacao = nullptr;
  TCheckBox* chbOpcoes = nullptr;
  TCheckBox* chbContas = nullptr;
  TCheckBox* chbBaseCalc = nullptr;
  TPanel* panMenu = nullptr;
  TButtonFlat* sbtVisualizar = nullptr;
  TButtonFlat* sbtImprimir = nullptr;
  TButtonFlat* sbtSalvar = nullptr;
  TButtonFlat* sbtFechar = nullptr;
  TLabel* lblCodRel = nullptr;
  TPopupMenu* ppmSalvarRelatorio = nullptr;
  TMenuItem* mnuSalvarPdf = nullptr;
  TMenuItem* mnuSalvarCsv = nullptr;

  // The window is freed once closed.
  virtual void FormClose(TObject* Sender, TCloseAction& Action);
  // Fechar closes the form, ending its modal run with Cancel.
  virtual void sbtFecharClick(TObject* Sender);
  // Visualizar and Imprimir produce the report and show it in the preview or print it; Salvar
  // opens ppmSalvarRelatorio, whose entries save it as PDF or CSV.
  void sbtVisualizarClick(TObject* Sender);
  void sbtImprimirClick(TObject* Sender);
  void sbtSalvarClick(TObject* Sender);
  void SalvarRelatorio(ReportFileKind kind);

  // The options as the controls show them.
  ReportOptions OpcoesRelatorio() const;
  // Produces the report of lblCodRel with the options; raises with the message to show when
  // there is no such report or nothing to report.
  ReportDocument GeraRelatorio() const;

 private:
  // The installed output; raises when the desktop is not there to show or print.
  ReportOutput& Saida() const;
  void MostraOpcoes(const ReportOptions& options);
};
