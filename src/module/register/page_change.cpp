// Page changes of the main page control, the menu entries that jump to pages, and Procurar.
#include "module/shell/frm_imposto.h"

#include "base/scope_exit.h"
#include "brv/consiste.h"
#include "brv/procura.h"
#include "datactl/db_check_box.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "datactl/db_radio_group.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "dataset/field.h"
#include "module/register/display_rules.h"
#include "module/register/page_menus.h"
#include "module/rules/tax_codes.h"
#include "module/shell/unit_variables.h"
#include "ui/bevel.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/group_box.h"
#include "ui/mask_edit.h"

namespace ger::module {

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
  for (const PageMenu& entry : MainPageMenus(*this)) entry.menu->SetChecked(active == entry.page);

  if (active == tshBaseCalc) {
    if (VisaoTpOp()) {
      // The direction list's Tag is a one-shot flag: Cancelar sets it to 1 so that the page
      // change it runs last leaves the focus where the cancel left it; any other page change
      // focuses the list. It is cleared where it is read.
      if (cbbEntSai->Tag == 0 && cbbEntSai->CanFocus()) cbbEntSai->SetFocus();
      cbbEntSai->Tag = 0;
      dtsBaseCalcTpOpStateChange(dtsBaseCalcTpOp);
    } else if (!IsEditing(*cdsBaseCalc)) {
      // The flag is the server's to read. This page change sends it False with either kind,
      // while Incluir, Verificar and the sub-page changes send True with "I": the server
      // answers the same rows for either flag, and each call keeps the flag it has always
      // sent, so that a server that does read it sees no change.
      const std::string kind = pgcBaseCalc->ActivePage() == tshEncargo ? "E" : "I";
      FetchQuiet(*cdsBaseCalc, "GetBaseCalc", {false, CodigoImposto(), kind, std::string()});
      dtsBaseCalcStateChange(dtsBaseCalc);
    }
  } else if (active == tshImposApur) {
    if (!IsEditing(*cdsImposApur)) {
      FetchQuiet(*cdsImposApur, "GetImposApur", {CodigoImposto()});
      dtsImposApurStateChange(dtsImposApur);
    }
  } else if (active == tshContab) {
    AtualizaNomes();
    const bool onDefault = pgcContaContabil->ActivePage() == tshPadrao;
    if (!IsEditing(*cdsImposto)) {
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

  // A page of a closed page control (the empty list) cannot be shown: its entry stays off.
  for (const PageMenu& entry : MainPageMenus(*this)) {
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
      MunicipalLayoutFor(OrgaoMunicipal(CodigoMostrado(dbcOrgao)), grbDifal->Visible());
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
  for (const auto& [subPage, menu] : CalcBasePageMenus(*this)) {
    menu->OnClick = [this, goTo, subPage = subPage](TObject*) {
      goTo(tshBaseCalc, true);
      if (pgcBaseCalc->ActivePage() != subPage) {
        MostraPagina(subPage);
        pgcBaseCalcChange(pgcBaseCalc);
      }
    };
  }
  for (const auto& [subPage, menu] : AccountingPageMenus(*this)) {
    menu->OnClick = [this, goTo, subPage = subPage](TObject*) {
      goTo(tshContab, false);
      MostraPagina(subPage);
      pgcContaContabilChange(pgcContaContabil);
    };
  }
}

}  // namespace ger::module
