// Command states, page enabling and menu checks of the tax record and the accounting pages.
#include "module/shell/frm_imposto.h"

#include "brv/ado_ib_query.h"
#include "brv/btn_pesquisa.h"
#include "brv/consiste.h"
#include "datactl/db_check_box.h"
#include "datactl/db_edit.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "dataset/field.h"
#include "frm/command_rule.h"
#include "module/accounting/person_type_command_rule.h"
#include "module/accounting/person_types.h"
#include "module/register/page_dispatch.h"
#include "module/register/page_menus.h"
#include "module/register/record_rules.h"
#include "module/rules/tax_codes.h"
#include "ui/radio_button.h"

namespace ger::module {

namespace {

// Every other state, insert and edit included, gives false.
bool browseOrInactive(const TDataSet& dataSet) {
  return dataSet.State() == TDataSetState::dsBrowse ||
         dataSet.State() == TDataSetState::dsInactive;
}

}  // namespace

// The page control is switched off as a whole, so its pages keep their own enabled flags for when
// a tax exists again.
void TfrmImposto::ComandosListaVazia() {
  pgcPadrao->SetEnabled(false);
  // The button only: the menu entry follows the list's state change (browse enables it).
  CommandButton(Command::Incluir)->SetEnabled(true);
  for (Command command : {Command::Alterar, Command::Excluir, Command::Procurar,
                          Command::Imprimir}) {
    SetCommandEnabled(command, false);
  }
}

// The code is open while a tax is being inserted and locked while one is browsed or edited. An
// inactive list leaves it open too, since only browse and edit are tested.
void TfrmImposto::HabilitaCodigo() {
  const bool codeLocked = cdsImposto->State() == TDataSetState::dsBrowse ||
                          cdsImposto->State() == TDataSetState::dsEdit;
  dbeCodigo->SetEnabled(!codeLocked);
  lblCodigo->SetEnabled(!codeLocked);
}

// A check that is closed or found no row leaves the tax free; otherwise the row blocks it unless
// EmptyString accepts its CDIMPOSAPUR.
bool TfrmImposto::ImposApurLivre() const {
  if (!qryVerifImpoApur->Active() || qryVerifImpoApur->IsEmpty()) return true;
  return EmptyString(qryVerifImpoApur->FieldByName("CDIMPOSAPUR")->AsString());
}

// Closed first so that the query runs again with the current tax's code; without the reopening,
// ImposApurLivre would go on answering for the tax shown before.
void TfrmImposto::VerificaImpoApur() {
  qryVerifImpoApur->Close();
  qryVerifImpoApur->ParamByName("P_CDIMPOSTO").SetAsString(CodigoImposto());
  qryVerifImpoApur->Open();
}

void TfrmImposto::dtsPadraoStateChange(TObject* Sender) {
  TfrmPadrao::dtsPadraoStateChange(Sender);
  const bool taxEditing = IsEditing(*cdsImposto);
  tshBaseCalc->SetEnabled(!taxEditing);
  // Uses the assessment check of the previous run; it is refreshed just below.
  tshImposApur->SetEnabled(ImposApurLivre() && !taxEditing);
  mnuBaseCalc->SetEnabled(tshBaseCalc->Enabled());
  mnuImposApur->SetEnabled(tshImposApur->Enabled());
  HabilitaPaginasPessoa();
  VerificaImpoApur();
  HabilitaCodigo();
  // Set before the menu loop, which reads it: with an empty list every entry handled there is
  // disabled, even when its page is enabled.
  pgcPadrao->SetEnabled(!cdsImposto->IsEmpty());
  const auto pageMenus = MainPageMenus(*this);
  for (const PageMenu& entry : pageMenus) {
    // The company page's entry follows the tax's state instead (below).
    if (entry.page == tshImposEmpre) continue;
    entry.menu->SetEnabled(entry.page->Enabled() && pgcPadrao->Enabled());
  }
  HabilitaValorImposto(DescontoSobreValor(CodigoMostrado(dbcDescEm)) && pgcPadrao->Enabled());
  // On the default accounting sub-page the commands follow the tax, so they are reapplied here; on
  // a person-type sub-page they are left as they stand.
  if (pgcPadrao->ActivePage() == tshContab && pgcContaContabil->ActivePage() == tshPadrao) {
    ControlaBotoes(dtsPadrao);
  }
  // A second pass over all entries, because the loop above skips the company page, whose entry
  // still needs its check mark.
  for (const PageMenu& entry : pageMenus) {
    entry.menu->SetChecked(pgcPadrao->ActivePage() == entry.page);
  }
  // Stricter than the calculation base page, which only asks that the tax is not being edited: an
  // inactive list disables this one as well.
  mnuImposEmpre->SetEnabled(cdsImposto->State() == TDataSetState::dsBrowse);
  tshImposEmpre->SetEnabled(mnuImposEmpre->Enabled());
  dckIDACPRODENTRNF->SetEnabled(!NoCorpoDaNota(CodigoMostrado(drgIDPRODNOTA)));
  dckValidSped->SetEnabled(!HasPresumedProfitRate(*cdsImposto));
  btpEstado->SetEnabled(rdgLista->Checked());
  btnEstadoDentro->SetEnabled(rbtListaDentro->Checked());
  btnDADOSADICTPOP->SetEnabled(rbtListaDADOSADICTPOP->Checked());
}

// On the default sub-page the commands follow the tax. On a person-type sub-page they follow the
// list behind Source, but only while the tax itself is not being edited; otherwise nothing but the
// navigator is refreshed.
void TfrmImposto::ControlaBotoes(TDataSource* Source) {
  const TDataSetState taxState = cdsImposto->State();
  if (pgcContaContabil->ActivePage() == tshPadrao) {
    AplicaComandos(CommandRule(taxState, cdsImposto->IsEmpty()));
    HabilitaPaginasPessoa();
  } else if (!IsEditState(taxState)) {
    const TDataSetState listState = Source->State();
    AplicaComandos(PersonTypeCommandRule(listState), false);
    // An edit in the person-type list closes the other pages until it is confirmed or cancelled.
    // The accounting page is not among them, as it holds the list being edited.
    const bool free = !IsEditState(listState);
    for (TTabSheet* page : {tshFolhaDados, tshFormulario, tshBaseCalc, tshImposEmpre, tshPadrao}) {
      page->SetEnabled(free);
    }
    // Kept out of the loop because this page also depends on the assessment check.
    tshImposApur->SetEnabled(free && ImposApurLivre());
    for (const PageMenu& entry : MainPageMenus(*this)) {
      entry.menu->SetEnabled(entry.page->Enabled());
    }
    // Relies on the default sub-page being the first entry of AccountingPageMenus.
    const PageMenu padrao = AccountingPageMenus(*this).front();
    padrao.menu->SetEnabled(padrao.page->Enabled());
  }
  AtualizaNavegador();
}

// A page is closed by an edit of the tax or of another person type's list, never by an edit of its
// own: while one list is edited, its page stays open and the remaining ones close.
void TfrmImposto::HabilitaPaginasPessoa() {
  const bool taxFree = browseOrInactive(*cdsImposto);
  const auto types = PersonTypes(*this);
  for (const PersonType& type : types) {
    bool otherEdited = false;
    for (const PersonType& other : types) {
      if (other.page != type.page && IsEditing(*other.list)) otherEdited = true;
    }
    type.page->SetEnabled(taxFree && !otherEdited);
    type.menu->SetEnabled(type.page->Enabled());
  }
}

bool TfrmImposto::NavegadorLivre() const {
  // The company page has no tax to move through; a list of the current tax being edited would
  // be left behind by a move (its rows are saved under the tax shown).
  if (!TfrmPadrao::NavegadorLivre() || pgcPadrao->ActivePage() == tshImposEmpre) return false;
  // One list in edit is enough to hold the navigator, whichever page is shown.
  for (const PageCommands* page : Paginas().ConfirmationOrder()) {
    if (IsEditing(page->List())) return false;
  }
  return true;
}

}  // namespace ger::module
