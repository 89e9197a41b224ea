// Page changes of the main page control, the menu entries that jump to pages, and Procurar.
#include "module/shell/frm_imposto.h"

#include "brv/consiste.h"
#include "brv/procura.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "datactl/db_check_box.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "datactl/db_radio_group.h"
#include "dataset/field.h"
#include "module/register/display_rules.h"
#include "module/shell/unit_variables.h"
#include "ui/bevel.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/group_box.h"
#include "ui/mask_edit.h"
#include "base/scope_exit.h"

namespace ger::module {

namespace {

bool editing(const TDataSet& dataSet) { return IsEditState(dataSet.State()); }

}  // namespace

bool TfrmImposto::VisaoTpOp() const {
  return pgcBaseCalc->ActivePage() == tshImpBCalc &&
         pgcImpTpOperac->ActivePage() == tshOutImpTpOp;
}

void TfrmImposto::MostraPagina(TTabSheet* page) {
  static_cast<TCustomPageControl98*>(page->PageControl())->SetActivePage(page);
}

void TfrmImposto::pgcPadraoChange(TObject* Sender) {
  TfrmPadrao::pgcPadraoChange(Sender);
  TTabSheet* const active = pgcPadrao->ActivePage();
  mnuBaseCalc->SetChecked(active == tshBaseCalc);
  mnuContab->SetChecked(active == tshContab);
  mnuImposApur->SetChecked(active == tshImposApur);
  mnuImposEmpre->SetChecked(active == tshImposEmpre);

  if (active == tshBaseCalc) {
    if (VisaoTpOp()) {
      if (cbbEntSai->Tag == 0 && cbbEntSai->CanFocus()) cbbEntSai->SetFocus();
      cbbEntSai->Tag = 0;
      dtsBaseCalcTpOpStateChange(dtsBaseCalcTpOp);
    } else if (!editing(*cdsBaseCalc)) {
      const std::string kind = pgcBaseCalc->ActivePage() == tshEncargo ? "E" : "I";
      FetchQuiet(*cdsBaseCalc, "GetBaseCalc", {false, CodigoImposto(), kind, std::string()});
      dtsBaseCalcStateChange(dtsBaseCalc);
    }
  } else if (active == tshImposApur) {
    if (!editing(*cdsImposApur)) {
      FetchQuiet(*cdsImposApur, "GetImposApur", {CodigoImposto()});
      dtsImposApurStateChange(dtsImposApur);
    }
  } else if (active == tshContab) {
    AtualizaNomes();
    const bool onDefault = pgcContaContabil->ActivePage() == tshPadrao;
    if (!editing(*cdsImposto)) {
      if (!onDefault) {
        pgcContaContabilChange(pgcContaContabil);
      } else {
        dtsPadraoStateChange(dtsPadrao);
      }
    } else if (onDefault) {
      ControlaBotoes(dtsPadrao);
    }
  } else if (active == tshImposEmpre) {
    if (medCDEmpresa->CanFocus()) medCDEmpresa->SetFocus();
    dtsImposEmpreStateChange(dtsImposEmpre);
  } else if (cdsImposto->State() != TDataSetState::dsInsert) {
    dtsPadraoStateChange(dtsPadrao);
  }

  AtualizaNavegador();
  dbtNome->SetDataSource(active == tshImposEmpre ? nullptr : dtsPadrao);

  if (active == tshFormulario) RefreshFormulario();
  if (active == tshGuiaPag) {
    dbeCdTpCtPagar->Color =
        cdsImposto->FieldByName("IDGERCNTPAGIMP")->AsString() == "S" ? clInfoBk : clWindow;
  }

  const struct {
    TMenuItem* menu;
    TTabSheet* page;
  } pageMenus[] = {{mnuFolhaDados, tshFolhaDados}, {mnuFormulario, tshFormulario},
                   {mnuContab, tshContab},         {mnuBaseCalc, tshBaseCalc},
                   {mnuImposApur, tshImposApur},   {mnuImposEmpre, tshImposEmpre}};
  // A page of a closed page control (the empty list) cannot be shown: its entry stays off.
  for (const auto& entry : pageMenus) {
    entry.menu->SetEnabled(entry.page->Enabled() && pgcPadrao->Enabled());
  }
}

void TfrmImposto::RefreshFormulario() {
  const bool periodo = dbeVrMinBaseCal->Enabled();
  dbeVrMinBaseCal->Color = periodo ? clWindow : clBtnFace;
  dbeVrMaxImp->Color = periodo ? clWindow : clBtnFace;
  rbtMensDia->SetEnabled(periodo);
  dckIDVRIMPSTRIB->SetEnabled(!EmptyString(dbeCdImpoSTrib->Text()));
  MostraMunicipioDifal();
}

void TfrmImposto::MostraMunicipioDifal() {
  // Before post stores IDUTMUNIORIG from these boxes: they must show the current tax's own
  // value whatever page is active, or a save would store the previous tax's choice.
  {
    // Their click handling stays off while they are set, and comes back even if setting fails.
    const ScopeExit checkAgain([] { Ger00400::boCheck = true; });
    Ger00400::boCheck = false;
    const MunicipalityChecks checks =
        MunicipalityChecksFor(cdsImposto->FieldByName("IDUTMUNIORIG")->AsString());
    chbDestino->SetChecked(checks.destino);
    chbOrigem->SetChecked(checks.origem);
  }
  const bool difal =
      OpensInterstateDifference(cdsImposto->FieldByName("CDIMPOSTONFE")->AsString());
  grbDifal->SetVisible(difal);
  dbcCalcDentroSeparado->SetVisible(difal);
  LayoutMunicipal();
}

void TfrmImposto::LayoutMunicipal() {
  const MunicipalLayout layout =
      MunicipalLayoutFor(ItemMostrado(dbcOrgao) == 0, grbDifal->Visible());
  panCodTributacao->SetVisible(layout.panelVisible);
  if (layout.bevelVisible) Bevel4->SetVisible(*layout.bevelVisible);
  if (layout.panelTop) panCodTributacao->Top = *layout.panelTop;
  if (layout.bevelTop) Bevel4->Top = *layout.bevelTop;
  grbFormulario->Height = layout.groupHeight;
  if (layout.panelVisible) {
    const int index = TaxationCodeIndex(cdsImposto->FieldByName("CDTRIBISSQN")->AsString());
    if (index >= 0) dbcCodTributacao->SetItemIndex(index);
  }
}

void TfrmImposto::bindPageMenus() {
  // Each entry makes its page active without the change event, then runs the change handling.
  auto goTo = [this](TTabSheet* page, bool onlyWhenInactive) {
    if (onlyWhenInactive && pgcPadrao->ActivePage() == page) return;
    MostraPagina(page);
    pgcPadraoChange(pgcPadrao);
  };
  mnuImposApur->OnClick = [this, goTo](TObject*) { goTo(tshImposApur, true); };
  mnuImposEmpre->OnClick = [this, goTo](TObject*) { goTo(tshImposEmpre, false); };
  const std::pair<TMenuItem*, TTabSheet*> calcBase[] = {{mnuEncargos, tshEncargo},
                                                        {mnuOutrosImpost, tshImpBCalc}};
  for (const auto& [menu, subPage] : calcBase) {
    menu->OnClick = [this, goTo, subPage = subPage](TObject*) {
      goTo(tshBaseCalc, true);
      if (pgcBaseCalc->ActivePage() != subPage) {
        MostraPagina(subPage);
        pgcBaseCalcChange(pgcBaseCalc);
      }
    };
  }
  const std::pair<TMenuItem*, TTabSheet*> accounting[] = {{mnuPadrao, tshPadrao},
                                                          {mnuPessJuridica, tshPesJuridica},
                                                          {mnuPessFisica, tshPesFisica},
                                                          {mnuInscJuridica, tshPesInscJur},
                                                          {mnuOutros, tshOutros}};
  for (const auto& [menu, subPage] : accounting) {
    menu->OnClick = [this, goTo, subPage = subPage](TObject*) {
      goTo(tshContab, false);
      MostraPagina(subPage);
      pgcContaContabilChange(pgcContaContabil);
    };
  }
}

void TfrmImposto::sbtProcurarClick(TObject* Sender) {
  TTabSheet* const active = pgcPadrao->ActivePage();
  if (active == tshBaseCalc) {
    Procura(VisaoTpOp() ? static_cast<TDataSet&>(*cdsBaseCalcTpOp) : *cdsBaseCalc);
  } else if (active == tshImposApur) {
    Procura(*cdsImposApur);
  } else {
    TfrmPadrao::sbtProcurarClick(Sender);
  }
}

}  // namespace ger::module
