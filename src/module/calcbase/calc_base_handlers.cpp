// Binds the calculation base's handlers: the page controls, the two lists' state changes and
// row events, the three grids and the operation-type selector.
#include "dataset/client_data_set.h"
#include "dataset/data_source.h"
#include "datactl/db_grid.h"
#include "dataset/field.h"
#include "module/calcbase/calc_base_grid.h"
#include "module/calcbase/calc_base_rows.h"
#include "module/calcbase/charge_grid.h"
#include "module/shell/frm_imposto.h"
#include "ui/page_control.h"

namespace ger::module {

// Also called directly from cdsBaseCalcBeforePost for a new other-tax row, because a post can come
// while the cursor is still in a cell and no column exit has run its checks.
void TfrmImposto::dbgImpostoColExit(TObject*) { ChecaCelula(*this, OutrosImpostos(*this)); }

void TfrmImposto::bindCalcBaseHandlers() {
  pgcBaseCalc->OnChange = [this](TObject* Sender) { pgcBaseCalcChange(Sender); };
  pgcImpTpOperac->OnChange = [this](TObject* Sender) { pgcImpTpOperacChange(Sender); };
  dtsBaseCalc->OnStateChange = [this](TObject* Sender) { dtsBaseCalcStateChange(Sender); };
  dtsBaseCalcTpOp->OnStateChange = [this](TObject* Sender) {
    dtsBaseCalcTpOpStateChange(Sender);
  };

  TClientDataSet* list = cdsBaseCalc;
  list->AfterInsert = [this](TDataSet*) { cdsBaseCalcAfterInsert(*this); };
  list->BeforePost = [this](TDataSet*) { cdsBaseCalcBeforePost(*this); };
  // Runs after the row has passed the BeforePost checks. The next line gives deletions the same
  // handler, so both kinds of change go through one save path.
  list->AfterPost = [this](TDataSet*) { SaveChanges(*cdsBaseCalc, "SetBaseCalc", "BASECALC"); };
  list->AfterDelete = list->AfterPost;
  list->AfterCancel = [this](TDataSet*) {
    // A cancelled row takes every unsaved change with it.
    cdsBaseCalc->CancelUpdates();
    // Called by hand so that commands, pages and grids follow the list as it stands once the
    // updates are dropped. If no row is left, both grids end up disabled.
    dtsBaseCalcStateChange(dtsBaseCalc);
  };
  // The names belong to the codes typed into a new row.
  list->FieldByName("CDENCARGO")->OnChange = [this](TField*) {
    if (cdsBaseCalc->State() == TDataSetState::dsInsert) cdsBaseCalc->FieldByName("NMENCARGO")->Clear();
  };
  // Since writing the code in a new row clears the name, code that fills both has to write the
  // code first and the name second.
  list->FieldByName("CDIMPOBCALC")->OnChange = [this](TField*) {
    if (cdsBaseCalc->State() == TDataSetState::dsInsert) {
      cdsBaseCalc->FieldByName("NMIMPOSBCAL")->Clear();
    }
  };

  TClientDataSet* byOperation = cdsBaseCalcTpOp;
  byOperation->AfterInsert = [this](TDataSet*) { cdsBaseCalcTpOpAfterInsert(*this); };
  byOperation->BeforePost = [this](TDataSet*) { cdsBaseCalcTpOpBeforePost(*this); };
  byOperation->AfterPost = [this](TDataSet*) {
    SaveChanges(*cdsBaseCalcTpOp, "SetBaseCalTpOp", "BASECALCTPOPER");
  };
  byOperation->AfterDelete = byOperation->AfterPost;

  BindChargeGrid(*this);
  BindCalcBaseGrid(*this, OutrosImpostos(*this));
  dbgImposto->OnColExit = [this](TObject* Sender) { dbgImpostoColExit(Sender); };
  const CalcBaseGrid byOperationGrid = OutrosImpostosTpOp(*this);
  BindCalcBaseGrid(*this, byOperationGrid);
  // The description is captured by copy, since the local variable is gone by the time the event
  // fires. It is set after BindCalcBaseGrid, so this handler is the one that stays.
  dbgOutImpTpOp->OnColExit = [this, byOperationGrid](TObject*) {
    ChecaCelula(*this, byOperationGrid);
  };
  bindOperationTypeHandlers();
}

}  // namespace ger::module
