// The operation-type selector of the base by operation type: direction, code and lookup, and
// the fetch of the type's rows when the grid is entered.
#include "brv/ado_ib_query.h"
#include "brv/btn_pesquisa.h"
#include "brv/consiste.h"
#include "brv/wait_animation.h"
#include "dataset/client_data_set.h"
#include "datactl/db_grid.h"
#include "dataset/field.h"
#include "module/calcbase/calc_base_grid.h"
#include "module/shell/frm_imposto.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/mask_edit.h"
#include "ui/panel.h"

namespace ger::module {

namespace {

// The direction is read from the selector at each opening, so a check and a pick list both cover
// only types of the direction now chosen.
void abreTipoOper(TfrmImposto& form, const std::string& code, const std::string& all) {
  form.qryTpOper->Close();
  form.qryTpOper->ParamByName("P_IDENTRSAIDOP").SetAsString(form.DirecaoTpOper());
  form.qryTpOper->ParamByName("P_CDTIPOOPER").SetAsString(code);
  form.qryTpOper->ParamByName("P_TODOS").SetAsString(all);
  form.qryTpOper->Open();
}

// Entering the grid: the rows of the chosen operation type, fetched again each time.
void dbgOutImpTpOpEnter(TfrmImposto& form, const CalcBaseGrid& g) {
  AjustaEdicao(g, g.grid->SelectedColumn());
  // Raises when the type is missing or unknown, so the fetch below runs only with a checked,
  // padded code.
  form.Vd_TipoOper(true);
  {
    // The inner block ends the wait animation before the commands and pages are updated.
    const auto wait = showWaitAnimation(Application->MainForm, taProcessando);
    form.Fetch(*form.cdsBaseCalcTpOp, "GetBaseCalTpOp",
               {form.medCdTipoOper->Text(), form.DirecaoTpOper(), form.CodigoImposto()});
  }
  form.dtsBaseCalcTpOpStateChange(form.dtsBaseCalcTpOp);
}

}  // namespace

// Only index 0 means "E"; any other value, a negative one included, gives "S".
std::string TfrmImposto::DirecaoTpOper() const { return cbbEntSai->ItemIndex() == 0 ? "E" : "S"; }

// Going back to the selector closes the list, so rows of the former type do not stay on view
// beside a new choice; entering the grid fetches them again.
void TfrmImposto::panTpOperacEnter(TObject*) { cdsBaseCalcTpOp->Close(); }

void TfrmImposto::Vd_TipoOper(bool Required) {
  try {
    // An empty code is accepted when the box is merely left and refused when the grid needs it.
    if (EmptyString(medCdTipoOper->Text())) {
      if (Required) Erro("Tp_Oper_Lista");
      return;
    }
    // Changing this text clears the name through OnChange, so the name is written only after the
    // lookup.
    medCdTipoOper->SetText(Ajusta(medCdTipoOper->Text(), 2));
    abreTipoOper(*this, medCdTipoOper->Text(), std::string());
    if (qryTpOper->IsEmpty()) {
      edtNmTipoOper->SetText(std::string());
      Erro("tpOperInv");
    }
    edtNmTipoOper->SetText(qryTpOper->FieldByName("NMTIPOOPER")->AsString());
  } catch (...) {
    // The focus returns to the code for any failure, and the rethrow keeps the caller from going
    // on.
    if (medCdTipoOper->CanFocus()) medCdTipoOper->SetFocus();
    throw;
  }
}

void TfrmImposto::bindOperationTypeHandlers() {
  panTpOperac->OnEnter = [this](TObject* Sender) { panTpOperacEnter(Sender); };
  cbbEntSai->OnChange = [this](TObject*) {
    // The lookup filters by direction, so a code chosen for the other direction no longer applies.
    medCdTipoOper->SetText(std::string());
    edtNmTipoOper->SetText(std::string());
  };
  medCdTipoOper->OnKeyPress = [](TObject*, char& Key) {
    if (Key >= 'a' && Key <= 'z') Key = static_cast<char>(Key - 'a' + 'A');
  };
  medCdTipoOper->OnChange = [this](TObject*) { edtNmTipoOper->SetText(std::string()); };
  medCdTipoOper->OnExit = [this](TObject*) { Vd_TipoOper(false); };
  btpTipoOper->OnBeforePesq = [this](TObject*, bool&) { abreTipoOper(*this, std::string(), "T"); };
  btpTipoOper->OnAfterPesq = [this](TObject*) {
    // Code first, name second: the code's change handler empties the name box.
    medCdTipoOper->SetText(qryTpOper->FieldByName("CDTIPOOPER")->AsString());
    edtNmTipoOper->SetText(qryTpOper->FieldByName("NMTIPOOPER")->AsString());
  };
  const CalcBaseGrid g = OutrosImpostosTpOp(*this);
  dbgOutImpTpOp->OnEnter = [this, g](TObject*) { dbgOutImpTpOpEnter(*this, g); };
}

}  // namespace ger::module
