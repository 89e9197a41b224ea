// Command states, page enabling and menu checks of the tax record and the accounting pages.
#include "module/shell/frm_imposto.h"

#include "brv/ado_ib_query.h"
#include "brv/btn_pesquisa.h"
#include "brv/consiste.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "datactl/db_check_box.h"
#include "datactl/db_edit.h"
#include "dataset/field.h"
#include "module/register/command_rule.h"
#include "module/register/person_page_menus.h"
#include "ui/radio_button.h"

namespace ger::module {

namespace {

bool editing(const TDataSet& dataSet) { return IsEditState(dataSet.State()); }

bool browseOrInactive(const TDataSet& dataSet) {
  return dataSet.State() == TDataSetState::dsBrowse ||
         dataSet.State() == TDataSetState::dsInactive;
}

// None of the three rates of presumed profit is above 0.
bool semAliquotaPresumida(const TDataSet& imposto) {
  for (const char* field : {"VRALIQPRES", "VRPERCADICIR", "VRALIQIMPLCPR"}) {
    if (imposto.FieldByName(field)->AsFloat() > 0) return false;
  }
  return true;
}

}  // namespace

void TfrmImposto::AplicaComandos(const CommandStates& states, bool includeVerificar) {
  const struct {
    TMenuItem* menu;
    TControl* button;
    bool enabled;
  } commands[] = {
      {mnuIncluir, sbtIncluir, states.Incluir},       {mnuAlterar, sbtAlterar, states.Alterar},
      {mnuExcluir, sbtExcluir, states.Excluir},       {mnuProcurar, sbtProcurar, states.Procurar},
      {mnuImprimir, sbtImprimir, states.Imprimir},    {mnuConfirmar, sbtConfirmar, states.Confirmar},
      {mnuCancelar, sbtCancelar, states.Cancelar},
  };
  for (const auto& command : commands) {
    command.menu->SetEnabled(command.enabled);
    command.button->SetEnabled(command.menu->Enabled());
  }
  if (includeVerificar) {
    mnuVerificar->SetEnabled(states.Verificar);
    sbtVerificar->SetEnabled(mnuVerificar->Enabled());
  }
}

void TfrmImposto::ComandosListaVazia() {
  pgcPadrao->SetEnabled(false);
  sbtIncluir->SetEnabled(true);
  for (auto [menu, button] : {std::pair<TMenuItem*, TControl*>{mnuAlterar, sbtAlterar},
                              {mnuExcluir, sbtExcluir},
                              {mnuProcurar, sbtProcurar},
                              {mnuImprimir, sbtImprimir}}) {
    menu->SetEnabled(false);
    button->SetEnabled(false);
  }
}

bool TfrmImposto::ImposApurLivre() const {
  if (!qryVerifImpoApur->Active() || qryVerifImpoApur->IsEmpty()) return true;
  return EmptyString(qryVerifImpoApur->FieldByName("CDIMPOSAPUR")->AsString());
}

void TfrmImposto::VerificaImpoApur() {
  qryVerifImpoApur->Close();
  qryVerifImpoApur->ParamByName("P_CDIMPOSTO").SetAsString(CodigoImposto());
  qryVerifImpoApur->Open();
}

void TfrmImposto::dtsPadraoStateChange(TObject* Sender) {
  TfrmPadrao::dtsPadraoStateChange(Sender);
  const bool taxEditing = editing(*cdsImposto);
  tshBaseCalc->SetEnabled(!taxEditing);
  // Uses the assessment check of the previous run; it is refreshed just below.
  tshImposApur->SetEnabled(ImposApurLivre() && !taxEditing);
  mnuBaseCalc->SetEnabled(tshBaseCalc->Enabled());
  mnuImposApur->SetEnabled(tshImposApur->Enabled());
  HabilitaPaginasPessoa();
  VerificaImpoApur();
  const bool codeLocked = cdsImposto->State() == TDataSetState::dsBrowse ||
                          cdsImposto->State() == TDataSetState::dsEdit;
  dbeCodigo->SetEnabled(!codeLocked);
  lblCodigo->SetEnabled(!codeLocked);
  pgcPadrao->SetEnabled(!cdsImposto->IsEmpty());
  const struct {
    TMenuItem* menu;
    TTabSheet* page;
  } pageMenus[] = {{mnuFolhaDados, tshFolhaDados}, {mnuFormulario, tshFormulario},
                   {mnuContab, tshContab},         {mnuBaseCalc, tshBaseCalc},
                   {mnuImposApur, tshImposApur}};
  for (const auto& entry : pageMenus) {
    entry.menu->SetEnabled(entry.page->Enabled() && pgcPadrao->Enabled());
  }
  const int descEm = ItemMostrado(dbcDescEm);
  const bool valorImposto = (descEm == 2 || descEm == 3) && pgcPadrao->Enabled();
  lblSVrImp->SetEnabled(valorImposto);
  dbelVrImp->SetEnabled(valorImposto);
  btpSVrImp->SetEnabled(valorImposto);
  if (pgcPadrao->ActivePage() == tshContab && pgcContaContabil->ActivePage() == tshPadrao) {
    ControlaBotoes(dtsPadrao);
  }
  for (const auto& entry : pageMenus) {
    entry.menu->SetChecked(pgcPadrao->ActivePage() == entry.page);
  }
  mnuImposEmpre->SetEnabled(cdsImposto->State() == TDataSetState::dsBrowse);
  tshImposEmpre->SetEnabled(mnuImposEmpre->Enabled());
  mnuImposEmpre->SetChecked(pgcPadrao->ActivePage() == tshImposEmpre);
  dckIDACPRODENTRNF->SetEnabled(ItemMostrado(drgIDPRODNOTA) != 1);
  dckValidSped->SetEnabled(semAliquotaPresumida(*cdsImposto));
  btpEstado->SetEnabled(rdgLista->Checked());
  btnEstadoDentro->SetEnabled(rbtListaDentro->Checked());
  btnDADOSADICTPOP->SetEnabled(rbtListaDADOSADICTPOP->Checked());
}

void TfrmImposto::ControlaBotoes(TDataSource* Source) {
  const TDataSetState taxState = cdsImposto->State();
  if (pgcContaContabil->ActivePage() == tshPadrao) {
    AplicaComandos(CommandRule(taxState, cdsImposto->IsEmpty()));
    HabilitaPaginasPessoa();
  } else if (!IsEditState(taxState)) {
    const TDataSetState listState = Source->State();
    AplicaComandos(PersonTypeCommandRule(listState), false);
    const bool free = !IsEditState(listState);
    for (TTabSheet* page : {tshFolhaDados, tshFormulario, tshBaseCalc, tshImposEmpre, tshPadrao}) {
      page->SetEnabled(free);
    }
    tshImposApur->SetEnabled(free && ImposApurLivre());
    const struct {
      TMenuItem* menu;
      TTabSheet* page;
    } pageMenus[] = {{mnuFolhaDados, tshFolhaDados}, {mnuFormulario, tshFormulario},
                     {mnuContab, tshContab},         {mnuBaseCalc, tshBaseCalc},
                     {mnuImposEmpre, tshImposEmpre}, {mnuImposApur, tshImposApur},
                     {mnuPadrao, tshPadrao}};
    for (const auto& entry : pageMenus) entry.menu->SetEnabled(entry.page->Enabled());
  }
  AtualizaNavegador();
}

void TfrmImposto::HabilitaPaginasPessoa() {
  const bool taxFree = browseOrInactive(*cdsImposto);
  for (const auto& entry : PersonPageMenus(*this)) {
    bool otherEdited = false;
    for (const auto& other : PersonPageMenus(*this)) {
      if (other.page != entry.page && editing(*PessoaDataSet(other.page))) otherEdited = true;
    }
    entry.page->SetEnabled(taxFree && !otherEdited);
    entry.menu->SetEnabled(entry.page->Enabled());
  }
}

bool TfrmImposto::NavegadorLivre() const {
  // The company page has no tax to move through; a list of the current tax being edited would
  // be left behind by a move (its rows are saved under the tax shown).
  if (!TfrmPadrao::NavegadorLivre() || pgcPadrao->ActivePage() == tshImposEmpre) return false;
  for (const TDataSet* list : {cdsPessJuridica, cdsPessFisica, cdsPessInscJur, cdsPessOutros,
                               cdsBaseCalc, cdsBaseCalcTpOp, cdsImposApur, cdsImposEmpre}) {
    if (editing(*list)) return false;
  }
  return true;
}

}  // namespace ger::module
