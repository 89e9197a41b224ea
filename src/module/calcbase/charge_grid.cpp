/*
 * Controls how charge rows are entered in dbgEncargo. A code typed into a new row is padded,
 * looked up in the charge register, refused if the tax already has it, and only then given its
 * name. The same check runs when the code cell is left and again before the post. The check and
 * the lookup button share qryEncargo, each reopening it with its own parameters, so its row holds
 * only until the next opening.
 */
#include "module/calcbase/charge_grid.h"

#include "brv/ado_ib_query.h"
#include "brv/consiste.h"
#include "brv/messages.h"
#include "brv/pesquisa.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "datactl/db_grid.h"
#include "dataset/field.h"
#include "module/calcbase/calc_base_grid.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

namespace {

bool inserindo(const TfrmImposto& form) {
  return form.cdsBaseCalc->State() == TDataSetState::dsInsert;
}

// The code and name of an existing charge row cannot change: only moves pass.
bool celulaTravada(const TfrmImposto& form) {
  const TField* field = form.dbgEncargo->SelectedField();
  if (!field || inserindo(form)) return false;
  return field->FieldName == "CDENCARGO" || field->FieldName == "NMENCARGO";
}

// Called in two ways: with a code and an empty `all` to check one charge, or with an empty code
// and "T" to offer the list for picking.
void abreEncargo(TfrmImposto& form, const std::string& code, const std::string& all) {
  form.qryEncargo->Close();
  form.qryEncargo->ParamByName("P_CDENCARGO").SetAsString(code);
  form.qryEncargo->ParamByName("P_TCDENCARGO").SetAsString(all);
  form.qryEncargo->Open();
}

void dbgEncargoColExit(TfrmImposto& form) {
  const TField* selected = form.dbgEncargo->SelectedField();
  if (!inserindo(form) || !selected || selected->FieldName != "CDENCARGO") return;
  TField* code = form.cdsBaseCalc->FieldByName("CDENCARGO");
  // An empty code may be left without a message; the check before the post refuses it.
  if (EmptyString(code->AsString())) return;
  code->SetAsString(Ajusta(code->AsString(), 2));
  ChecaEncargo(form, true);
}

void dbgEncargoEditButtonClick(TfrmImposto& form) {
  // Any edit state passes here; it is dtsBaseCalcStateChange that limits the button to a row being
  // inserted.
  if (!IsEditState(form.cdsBaseCalc->State())) return;
  abreEncargo(form, std::string(), "T");
  if (Pesquisar(form.dtsEncargo, form.msgPadrao->Msg("Encargo"), false, true)) {
    TClientDataSet& list = *form.cdsBaseCalc;
    // The code first: a new code clears the name it had.
    list.FieldByName("CDENCARGO")->SetAsString(form.qryEncargo->FieldByName("CDENCARGO")->AsString());
    list.FieldByName("NMENCARGO")->SetAsString(form.qryEncargo->FieldByName("NMENCARGO")->AsString());
  }
}

}  // namespace

void ChecaEncargo(TfrmImposto& form, bool clearsName) {
  TClientDataSet& list = *form.cdsBaseCalc;
  const std::string code = list.FieldByName("CDENCARGO")->AsString();
  abreEncargo(form, code, std::string());
  if (form.qryEncargo->IsEmpty()) {
    MostraCelula(form, form.dbgEncargo, form.tshEncargo, "CDENCARGO");
    if (clearsName) list.FieldByName("NMENCARGO")->Clear();
    form.Erro("Enca_Cad");
  }
  // Reached only for a registered code. The answer goes to a separate list, so qryEncargo still
  // stands on the charge whose name is copied below.
  form.Fetch(*form.cdsProcEncargo, "GetProcEncargo", {form.CodigoImposto(), code});
  if (!form.cdsProcEncargo->IsEmpty()) {
    MostraCelula(form, form.dbgEncargo, form.tshEncargo, "CDENCARGO");
    form.Erro("Enc_cad");
  }
  list.FieldByName("NMENCARGO")->SetAsString(form.qryEncargo->FieldByName("NMENCARGO")->AsString());
}

void BindChargeGrid(TfrmImposto& form) {
  TfrmImposto* f = &form;
  TDBGrid* grid = form.dbgEncargo;
  grid->OnColExit = [f](TObject*) { dbgEncargoColExit(*f); };
  grid->OnColEnter = [f](TObject*) {
    f->cdsBaseCalc->FieldByName("NMENCARGO")->Tag = 1;
    f->cdsBaseCalc->FieldByName("NMIMPOSBCAL")->Tag = 1;
  };
  grid->OnEditButtonClick = [f](TObject*) { dbgEncargoEditButtonClick(*f); };
  // Setting the key to 0 drops it. Both key events are filtered because a key such as Delete
  // arrives only as a key going down, while typed text arrives as characters.
  grid->OnKeyDown = [f](TObject*, WORD& Key, TShiftState) {
    if (celulaTravada(*f) && !TeclaDeNavegacao(Key)) Key = 0;
  };
  grid->OnKeyPress = [f](TObject*, char& Key) {
    if (celulaTravada(*f) && !CaractereDeNavegacao(Key)) Key = 0;
  };
}

}  // namespace ger::module
