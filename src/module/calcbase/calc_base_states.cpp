// Page and state changes of the calculation base, general and per operation type, called by
// the register's pages and by the calculation base's commands.
#include "module/shell/frm_imposto.h"

#include <string>
#include <vector>

#include "brv/btn_pesquisa.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "datactl/db_column.h"
#include "datactl/db_grid.h"
#include "dataset/field.h"
#include "frm/command_rule.h"
#include "module/register/page_menus.h"
#include "module/shell/unit_variables.h"
#include "ui/combo_box.h"
#include "ui/mask_edit.h"
#include "ui/menu_item.h"
#include "ui/page_control.h"
#include "ui/tab_sheet.h"

namespace ger::module {

namespace {

// The fields of the list that each kind of row shows; the rest keep their visibility.
void mostraCamposDoTipo(TClientDataSet& list, bool charges) {
  for (const char* name : {"CDENCARGO", "NMENCARGO"}) list.FieldByName(name)->Visible = charges;
  for (const char* name : {"CDIMPOBCALC", "NMIMPOSBCAL", "CDCFOPIMPO", "CDCSTIMPO", "CDFISCIMPO"}) {
    list.FieldByName(name)->Visible = !charges;
  }
  for (const char* name : {"CDIMPOSTO", "NMIMPOSTO", "IDTIPOBCALC", "NRSEQUBCALC"}) {
    list.FieldByName(name)->Visible = false;
  }
}

// The lookup button of a code or company cell is offered only on a row being inserted.
void botoesDePesquisa(TDBGrid& grid, const std::vector<std::string>& fields, bool inserting) {
  for (const std::string& field : fields) {
    // A field without a column in the grid gives a negative index and is skipped.
    const int index = grid.Columns().IndexOfField(field);
    if (index >= 0) grid.Columns()[index]->ButtonStyle = inserting ? cbsEllipsis : cbsNone;
  }
}

}  // namespace

void TfrmImposto::BuscaBaseCalc() {
  const bool charges = pgcBaseCalc->ActivePage() == tshEncargo;
  // "E" and "I" are the values the BeforePost handling writes to IDTIPOBCALC, so each page fetches
  // the rows that were stored from it.
  Fetch(*cdsBaseCalc, "GetBaseCalc",
        {!charges, CodigoImposto(), charges ? "E" : "I", std::string()});
}

void TfrmImposto::pgcBaseCalcChange(TObject*) {
  // In the view by operation type the sub-page decides what is shown, so its own change handling
  // takes over and nothing is fetched here.
  if (VisaoTpOp()) {
    pgcImpTpOperacChange(pgcImpTpOperac);
    return;
  }
  const bool charges = pgcBaseCalc->ActivePage() == tshEncargo;
  mostraCamposDoTipo(*cdsBaseCalc, charges);
  mnuEncargos->SetChecked(charges);
  mnuOutrosImpost->SetChecked(!charges);
  BuscaBaseCalc();
  // Called directly after the fetch because commands and grids depend on whether the new list
  // holds rows, not only on the list's state.
  dtsBaseCalcStateChange(dtsBaseCalc);
}

void TfrmImposto::pgcImpTpOperacChange(TObject*) {
  // No rows are fetched on this sub-page: they depend on the chosen operation type and come when
  // the grid is entered. The focus therefore starts at the direction selector.
  if (pgcImpTpOperac->ActivePage() == tshOutImpTpOp) {
    if (cbbEntSai->CanFocus()) cbbEntSai->SetFocus();
    dtsBaseCalcTpOpStateChange(dtsBaseCalcTpOp);
    return;
  }
  // The other sub-page shows the general list of other taxes, so the charge fields are hidden
  // before the rows are fetched.
  mostraCamposDoTipo(*cdsBaseCalc, false);
  BuscaBaseCalc();
  dtsBaseCalcStateChange(dtsBaseCalc);
}

void TfrmImposto::HabilitaPaginasBaseCalc(bool listEditing) {
  for (TTabSheet* page : {tshFolhaDados, tshFormulario, tshContab, tshImposEmpre}) {
    page->SetEnabled(!listEditing);
  }
  // This page has a second condition besides the list not being edited, so it stays out of the
  // loop above.
  tshImposApur->SetEnabled(!listEditing && ImposApurLivre());
  // The menu entries copy the state of their pages, so this loop must come after the pages are
  // set; that way the entry of tshImposApur also follows ImposApurLivre.
  for (const PageMenu& entry : MainPageMenus(*this)) {
    if (entry.page == tshFolhaDados || entry.page == tshFormulario || entry.page == tshContab ||
        entry.page == tshImposApur) {
      entry.menu->SetEnabled(entry.page->Enabled());
    }
  }
}

// Brings commands, pages, menus, grids and lookup buttons in line with the general list. It runs
// on the data source's event and is also called after a fetch or a cancel, so it works everything
// out from the current state and may run any number of times.
void TfrmImposto::dtsBaseCalcStateChange(TObject*) {
  const TDataSetState state = cdsBaseCalc->State();
  const bool listEditing = IsEditing(*cdsBaseCalc);
  const bool charges = pgcBaseCalc->ActivePage() == tshEncargo;
  if (!Ger00400::boOpen) {
    // A charge row is never altered: it is only included or deleted.
    const bool alterarAllowed = pgcPadrao->ActivePage() != tshImposApur && !charges;
    AplicaComandos(CommandRule(state, !cdsBaseCalc->Active() || cdsBaseCalc->IsEmpty(),
                               alterarAllowed));
    // The navigator is refreshed only while the tax itself is in browse, not while its own record
    // is being edited.
    if (cdsImposto->State() == TDataSetState::dsBrowse) AtualizaNavegador();
  }
  if (charges) {
    // Only the page that is not in front is locked, so an edited row keeps its page and the row
    // events go on reading the right kind.
    tshImpBCalc->SetEnabled(!listEditing);
    mnuOutrosImpost->SetEnabled(tshImpBCalc->Enabled());
  } else {
    tshEncargo->SetEnabled(!listEditing);
    mnuEncargos->SetEnabled(tshEncargo->Enabled());
  }
  tshOutImpTpOp->SetEnabled(!listEditing);
  // A closed or empty list disables both grids, leaving no cell to enter.
  const bool holdsRow = cdsBaseCalc->Active() && !cdsBaseCalc->IsEmpty();
  dbgEncargo->SetEnabled(holdsRow);
  dbgImposto->SetEnabled(holdsRow);
  const bool inserting = state == TDataSetState::dsInsert;
  botoesDePesquisa(*dbgImposto, {"CDIMPOBCALC", "CDEMPRESABC"}, inserting);
  botoesDePesquisa(*dbgEncargo, {"CDENCARGO"}, inserting);
  HabilitaPaginasBaseCalc(listEditing);
}

// The counterpart for the list by operation type. Altering is allowed here whichever base page is
// active, since the list holds no charges; while a row is edited, the charge page and the general
// sub-page are both locked.
void TfrmImposto::dtsBaseCalcTpOpStateChange(TObject*) {
  const TDataSetState state = cdsBaseCalcTpOp->State();
  const bool listEditing = IsEditing(*cdsBaseCalcTpOp);
  if (!Ger00400::boOpen) {
    AplicaComandos(CommandRule(state, !cdsBaseCalcTpOp->Active() || cdsBaseCalcTpOp->IsEmpty(),
                               pgcPadrao->ActivePage() != tshImposApur));
    if (cdsImposto->State() == TDataSetState::dsBrowse) AtualizaNavegador();
  }
  tshEncargo->SetEnabled(!listEditing);
  mnuEncargos->SetEnabled(tshEncargo->Enabled());
  tshOutImpPad->SetEnabled(!listEditing);
  botoesDePesquisa(*dbgOutImpTpOp, {"CDIMPOBCALC", "CDEMPRESABCTP"},
                   state == TDataSetState::dsInsert);
  HabilitaPaginasBaseCalc(listEditing);
  // The operation type cannot change while one of its rows is edited.
  cbbEntSai->SetEnabled(!listEditing);
  // BeforePost stamps a new row with this text and the selector's direction, so both must still
  // name the type the list was fetched for.
  medCdTipoOper->SetEnabled(!listEditing);
  btpTipoOper->SetEnabled(!listEditing);
}

}  // namespace ger::module
