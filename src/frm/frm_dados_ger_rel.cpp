#include "frm/frm_dados_ger_rel.h"

#include "base/design_loader.h"
#include "frm/design_root.h"
#include "frm/frm_classes.h"
#include "frm/frm_designs.h"
#include "ui/dialog_service.h"

TfrmDadosGerRel::TfrmDadosGerRel(TComponent* owner, const std::vector<std::string_view>& designs)
    : TForm(owner) {
  RegisterFrmClasses();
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
  mnuSalvarArquivo = BindComponent<TMenuItem>(*this, "mnuSalvarArquivo");

  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  sbtFechar->OnClick = [this](TObject* s) { sbtFecharClick(s); };
}

TfrmDadosGerRel::~TfrmDadosGerRel() = default;

void TfrmDadosGerRel::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TfrmDadosGerRel::sbtFecharClick(TObject*) {
  SetModalResult(mrCancel);
  Close();
}
