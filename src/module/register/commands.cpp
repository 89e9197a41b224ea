// The record commands: each acts on the data set of the active page.
#include "module/shell/frm_imposto.h"

#include "brv/consiste.h"
#include "brv/db_date_edit_plus.h"
#include "brv/local_cache.h"
#include "brv/show_avi.h"
#include "brv/wait_animation.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "dataset/field.h"
#include "module/register/display_rules.h"
#include "module/register/person_page_menus.h"
#include "module/rules/validation_target.h"
#include "module/shell/entry_points.h"
#include "module/shell/unit_variables.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/mask_edit.h"
#include "base/scope_exit.h"

namespace ger::module {

namespace {

bool editing(const TDataSet& dataSet) { return IsEditState(dataSet.State()); }

// Moves the focus only where the platform allows it (an enabled control on a shown page).
void focusIfPossible(TWinControl* control) {
  if (control->CanFocus()) control->SetFocus();
}

// Puts a data set that was being confirmed back into edit state: a record still in edit or
// insert keeps its state, a posted one is edited again so the user can correct it.
void backToEdit(TDataSet& dataSet) {
  if (dataSet.Active() && !editing(dataSet) && !dataSet.IsEmpty()) dataSet.Edit();
}

// Posts a list being edited; a refused post leaves it in edit and lets the error go on.
void postList(TDataSet& dataSet) {
  if (!editing(dataSet)) return;
  try {
    dataSet.Post();
  } catch (...) {
    backToEdit(dataSet);
    throw;
  }
}

// After Excluir and Cancelar: the state change of the list that the calculation-base or the
// assessment page edits. Returns false on the other pages, whose handling is the caller's.
bool listStateChange(TfrmImposto& form, const TTabSheet* active) {
  if (active == form.tshBaseCalc) {
    if (form.VisaoTpOp()) {
      form.dtsBaseCalcTpOpStateChange(form.dtsBaseCalcTpOp);
    } else {
      form.dtsBaseCalcStateChange(form.dtsBaseCalc);
    }
    return true;
  }
  if (active == form.tshImposApur) {
    form.dtsImposApurStateChange(form.dtsImposApur);
    return true;
  }
  return false;
}

}  // namespace

void TfrmImposto::sbtIncluirClick(TObject* Sender) {
  TTabSheet* const active = pgcPadrao->ActivePage();
  if (active == tshBaseCalc) {
    if (pgcBaseCalc->ActivePage() == tshEncargo) {
      Fetch(*cdsBaseCalc, "GetBaseCalc", {false, CodigoImposto(), "E", std::string()});
      tshImpBCalc->SetEnabled(false);
      mnuOutrosImpost->SetEnabled(false);
      dbgEncargo->SetEnabled(true);
      focusIfPossible(dbgEncargo);
      cdsBaseCalc->Insert();
    } else if (VisaoTpOp()) {
      tshEncargo->SetEnabled(false);
      mnuEncargos->SetEnabled(false);
      dbgOutImpTpOp->SetEnabled(true);
      focusIfPossible(dbgOutImpTpOp);
      cdsBaseCalcTpOp->Insert();
    } else {
      Fetch(*cdsBaseCalc, "GetBaseCalc", {true, CodigoImposto(), "I", std::string()});
      tshEncargo->SetEnabled(false);
      mnuEncargos->SetEnabled(false);
      dbgImposto->SetEnabled(true);
      focusIfPossible(dbgImposto);
      cdsBaseCalc->Insert();
    }
    return;
  }
  if (active == tshImposApur) {
    dbgImposApur->SetEnabled(true);
    focusIfPossible(dbgImposApur);
    dbgImposApur->SetSelectedIndex(0);
    cdsImposApur->Insert();
    return;
  }
  // A new tax.
  pgcPadrao->SetEnabled(true);
  MostraPagina(tshFormulario);
  MostraPagina(tshPadrao);
  dbeCodigo->SetEnabled(true);
  lblCodigo->SetEnabled(true);
  focusIfPossible(dbeCodigo);
  TfrmPadrao::sbtIncluirClick(Sender);
  HabilitaPaginasPessoa();
  mnuLucPres->SetEnabled(false);
  TTabSheet* const page = pgcPadrao->ActivePage();
  mnuFolhaDados->SetChecked(page == tshFolhaDados);
  mnuFormulario->SetChecked(page == tshFormulario);
  mnuContab->SetChecked(page == tshContab);
  TTabSheet* const subPage = pgcContaContabil->ActivePage();
  mnuPadrao->SetChecked(subPage == tshPadrao);
  for (const auto& entry : PersonPageMenus(*this)) entry.menu->SetChecked(subPage == entry.page);
}

void TfrmImposto::sbtAlterarClick(TObject* Sender) {
  TTabSheet* const active = pgcPadrao->ActivePage();
  if (active == tshBaseCalc) {
    if (VisaoTpOp()) {
      dbgOutImpTpOp->SetEnabled(true);
      SelecionaColuna(dbgOutImpTpOp, "CDEMPRESABCTP");
      cdsBaseCalcTpOp->Edit();
      focusIfPossible(dbgOutImpTpOp);
    } else {
      dbgEncargo->SetEnabled(true);
      dbgImposto->SetEnabled(true);
      SelecionaColuna(dbgImposto, "CDEMPRESABC");
      cdsBaseCalc->Edit();
      focusIfPossible(pgcBaseCalc->ActivePage() == tshEncargo ? dbgEncargo : dbgImposto);
    }
    return;
  }
  if (active == tshImposApur) {
    dbgImposApur->SetEnabled(true);
    cdsImposApur->Edit();
    return;
  }
  if (active == tshContab && pgcContaContabil->ActivePage() != tshPadrao) {
    const struct {
      TTabSheet* page;
      TClientDataSet* list;
      TDBEdit* firstAccount;
    } personPages[] = {{tshPesJuridica, cdsPessJuridica, dbeJRecup},
                       {tshPesFisica, cdsPessFisica, dbeFRecup},
                       {tshPesInscJur, cdsPessInscJur, dbeIRecuperar},
                       {tshOutros, cdsPessOutros, dbeORecuperar}};
    for (const auto& entry : personPages) {
      if (pgcContaContabil->ActivePage() != entry.page) continue;
      // Editing an empty list starts its first row.
      entry.list->Edit();
      focusIfPossible(entry.firstAccount);
    }
    return;
  }
  if (active == tshImposEmpre) {
    SelecionaColuna(dbgImposEmpre, "VRALIQREGESP");
    cdsImposEmpre->Edit();
    return;
  }
  TfrmPadrao::sbtAlterarClick(Sender);
  HabilitaPaginasPessoa();
  if (active == tshFormulario) {
    focusIfPossible(dbeNome);
  } else if (active == tshContab && pgcContaContabil->ActivePage() == tshPadrao) {
    focusIfPossible(dcbTipo);
  }
}

void TfrmImposto::sbtExcluirClick(TObject* Sender) {
  TTabSheet* const active = pgcPadrao->ActivePage();
  if (active == tshBaseCalc) {
    if (Confirma("Conf_Exclu_Base")) {
      if (VisaoTpOp()) {
        if (!cdsBaseCalcTpOp->IsEmpty()) cdsBaseCalcTpOp->Delete();
      } else if (!cdsBaseCalc->IsEmpty()) {
        cdsBaseCalc->Delete();
      }
    }
  } else if (active == tshImposApur) {
    if (ConfirmaPadrao("Excl")) {
      if (cdsImposApur->Active() && !cdsImposApur->IsEmpty()) cdsImposApur->Delete();
    }
  } else {
    // The tax's assessment composition goes first, each deletion saved on its own; boOpen
    // keeps the composition's state change off the commands meanwhile, and is cleared however
    // the deletion ends.
    const ValueRollback openFlag(Ger00400::boOpen, true);
    Fetch(*cdsImposApur, "GetImposApur", {CodigoImposto()});
    cdsImposApur->First();
    while (!cdsImposApur->IsEmpty()) cdsImposApur->Delete();
    const std::string codigo = CodigoImposto();
    try {
      TfrmPadrao::sbtExcluirClick(Sender);
    } catch (...) {
      // A refused deletion brings the tax back while the cursor stands on the row that took
      // its place: the tax is made current (and shown) again.
      if (CodigoImposto() != codigo) cdsImposto->Locate("CDIMPOSTO", Variant(codigo));
      throw;
    }
  }
  Ger00400::boOpen = false;
  if (!listStateChange(*this, active)) dtsPadraoStateChange(dtsPadrao);
  HabilitaGradesBaseCalc();
}

void TfrmImposto::sbtConfirmarClick(TObject* Sender) {
  if (editing(*cdsImposto)) {
    const std::string codigo = CodigoImposto();
    try {
      ConfirmaImposto(Sender);
    } catch (...) {
      // Only the tax that was being confirmed goes back into edit: after a refused save of a
      // new tax the cursor stands on another tax, which must not be opened in its place.
      if (!editing(*cdsImposto) && CodigoImposto() == codigo) backToEdit(*cdsImposto);
      throw;
    }
  }
  postList(*cdsBaseCalc);
  postList(*cdsImposApur);
  if (editing(*cdsImposEmpre)) {
    postList(*cdsImposEmpre);
    dtsImposEmpreStateChange(dtsImposEmpre);
  }
  for (TClientDataSet* list : {cdsPessJuridica, cdsPessFisica, cdsPessInscJur, cdsPessOutros}) {
    if (!editing(*list)) continue;
    try {
      VerificaContasPessoa(*list);
    } catch (...) {
      backToEdit(*list);
      throw;
    }
    postList(*list);
  }
  postList(*cdsBaseCalcTpOp);
}

void TfrmImposto::ConfirmaImposto(TObject* Sender) {
  const bool inserting = cdsImposto->State() == TDataSetState::dsInsert;
  // Text still open in a grid's cell editor, or typed into an edit that was not left, is
  // written to its field before anything is read.
  RefreshGrid(*this);
  cdsImposto->UpdateRecord();
  // Value mode: given values are normalised and looked up, empty ones pass.
  if (inserting) Vd_Imposto(false);
  Vd_Nome(false);
  Vd_Sigla(false);
  Vd_Orgao(false);
  Vd_Tratamento(false);
  Vd_TipodeAjuste(false);
  Vd_TpAjPagar(false);
  Vd_Tipo(false);
  Vd_ImposTrib(false);
  Vd_CargaTrib(false);
  Vd_LucroPre(false);
  Vd_UtProImp(false);
  Vd_TpCtPagar(false);
  Vd_TpBaixaPag(false);
  if (ItemMostrado(rbtMensDia) == 2 &&
      cdsImposto->FieldByName("DTINIREFSEMPER")->AsString().empty()) {
    FalhaValidacao({tshFormulario, dbdDataInicial, PageChange::WhenOtherPage}, "Data_Ini");
  }
  if (dbeBenefic->Focused()) Vd_Forneced(false);
  Vd_Conta(dbeContAtiva, dbeNomeAtiva);
  Vd_Conta(dbeContDespesa, dbeNomeDespesa);
  Vd_Conta(dbeContPassiva, dbeNomePassiva);
  Vd_Conta(dbeContTribut, dbeNomeTribut);
  // Required mode: an empty value fails.
  if (inserting) Vd_Imposto(true);
  Vd_Nome(true);
  Vd_Sigla(true);
  Vd_Orgao(true);
  Vd_Tratamento(true);
  Vd_Descontar(true);
  Vd_TipodeAjuste(true);
  Vd_TpAjPagar(true);
  Vd_Tipo(true);
  Vd_Forneced(true);
  if (OpensInterstateDifference(cdsImposto->FieldByName("CDIMPOSTONFE")->AsString())) {
    for (const char* name : {"DSESTCALCDIFAL", "DSESTDIFALDENT"}) {
      TField* const field = cdsImposto->FieldByName(name);
      if (EmptyString(field->AsString())) field->SetAsString("N");
    }
  }
  TfrmPadrao::sbtConfirmarClick(Sender);
}

void TfrmImposto::sbtCancelarClick(TObject* Sender) {
  if (dbgImposEmpre->Focused() && editing(*cdsImposEmpre)) {
    if (ConfirmaPadrao("Canc")) cdsImposEmpre->Cancel();
    return;
  }
  TTabSheet* const active = pgcPadrao->ActivePage();
  if (active == tshBaseCalc && !VisaoTpOp()) {
    if (editing(*cdsBaseCalc) && ConfirmaPadrao("Canc")) cdsBaseCalc->Cancel();
  } else if (active == tshBaseCalc) {
    if (ConfirmaPadrao("Canc")) cdsBaseCalcTpOp->Cancel();
  } else if (active == tshImposApur && editing(*cdsImposApur)) {
    if (ConfirmaPadrao("Canc")) cdsImposApur->Cancel();
  } else {
    TClientDataSet* const list = PessoaDataSet(pgcContaContabil->ActivePage());
    if (list && editing(*list)) {
      if (!ConfirmaPadrao("Canc")) return;
      list->Cancel();
    } else {
      TfrmPadrao::sbtCancelarClick(Sender);
    }
  }

  if (!listStateChange(*this, active)) {
    if (TDataSource* const source = PessoaDataSource(pgcContaContabil->ActivePage())) {
      ControlaBotoes(source);
    } else if (cdsImposto->State() == TDataSetState::dsBrowse) {
      dtsPadraoStateChange(dtsPadrao);
    }
    pgcContaContabilChange(pgcContaContabil);
  }
  HabilitaGradesBaseCalc();
  if (cdsImposto->IsEmpty()) {
    for (TMenuItem* menu :
         {mnuFolhaDados, mnuFormulario, mnuContab, mnuBaseCalc, mnuImposApur, mnuLucPres}) {
      menu->SetEnabled(pgcPadrao->Enabled());
    }
  }
  cbbEntSai->Tag = 1;
  pgcPadraoChange(pgcPadrao);
}

void TfrmImposto::sbtVerificarClick(TObject*) {
  // Verificar reads everything afresh, the lookups as well: also what a writer that the
  // change counters do not see has changed.
  SharedLocalCache().Clear();
  TTabSheet* const active = pgcPadrao->ActivePage();
  if (active == tshBaseCalc && VisaoTpOp()) {
    const auto wait = showWaitAnimation(Application->MainForm, taProcessando);
    FetchQuiet(*cdsBaseCalcTpOp, "GetBaseCalTpOp",
               {medCdTipoOper->Text(), cbbEntSai->Text() == "Saída" ? "S" : "E",
                CodigoImposto()});
  } else if (active == tshBaseCalc) {
    if (pgcBaseCalc->ActivePage() == tshEncargo) {
      FetchQuiet(*cdsBaseCalc, "GetBaseCalc", {false, CodigoImposto(), "E", std::string()});
    } else {
      FetchQuiet(*cdsBaseCalc, "GetBaseCalc", {true, CodigoImposto(), "I", std::string()});
    }
    dtsBaseCalcStateChange(dtsBaseCalc);
  } else if (active == tshImposApur) {
    FetchQuiet(*cdsImposApur, "GetImposApur", {CodigoImposto()});
    dtsImposApurStateChange(dtsImposApur);
  } else {
    Fetch(*cdsImposto, "GetImposto");
  }
}

void TfrmImposto::sbtImprimirClick(TObject*) { CriaListImposto(); }

void TfrmImposto::HabilitaGradesBaseCalc() {
  const bool filled = cdsBaseCalc->Active() && !cdsBaseCalc->IsEmpty();
  dbgEncargo->SetEnabled(filled);
  dbgImposto->SetEnabled(filled);
}

void TfrmImposto::SelecionaColuna(TDBGrid* grid, const std::string& field) {
  grid->SetSelectedField(grid->DataSource()->DataSet()->FieldByName(field));
}

}  // namespace ger::module
