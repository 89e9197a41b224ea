#include "module/assessment/assessment_handlers.h"

#include "brv/ado_ib_query.h"
#include "brv/consiste.h"
#include "brv/custom_page_control98.h"
#include "brv/messages.h"
#include "brv/pesquisa.h"
#include "datactl/db_column.h"
#include "datactl/db_grid.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

namespace {

TField* campo(const TfrmImposto& f, const char* name) { return f.cdsImposApur->FieldByName(name); }

// Opens the tax lookup for `code` (empty with every tax), always leaving the current tax out.
void abreImpostos(TfrmImposto& f, const std::string& code) {
  TADOIBQuery& query = *f.qryPesqImposto;
  query.Close();
  query.ParamByName("P_CDIMPONLINE").SetAsString(f.CodigoImposto());
  query.ParamByName("P_TCDIMPONLINE").SetAsString(std::string());
  query.ParamByName("P_CDIMPOSTO").SetAsString(code);
  query.ParamByName("P_TCDIMPOSTO").SetAsString(code.empty() ? "T" : "");
  query.Open();
}

// The checks of a member's code: brought to two characters and stored, then refused when it
// is the current tax, when it already belongs to a composition, or when no such tax exists;
// a good code shows the member's name.
void verificaMembro(TfrmImposto& f, const std::string& typed) {
  const std::string code = Ajusta(typed, 2);
  campo(f, "CDIMPOSTO")->SetAsString(code);
  if (code == f.CodigoImposto()) f.Erro("Imp_Inv_Apur");
  TADOIBQuery& member = *f.qryProcImposApur;
  member.Close();
  member.ParamByName("P_IMPOSAPUR").SetAsString(code);
  member.Open();
  if (!member.IsEmpty()) f.Erro("Imp_Cad_Apur");
  abreImpostos(f, code);
  if (f.qryPesqImposto->IsEmpty()) f.Erro("Imp_Cad");
  campo(f, "NMIMPOSTO")->SetAsString(f.qryPesqImposto->FieldByName("NMIMPOSTO")->AsString());
}

void dbgImposApurEditButtonClick(TfrmImposto& f) {
  if (f.dbgImposApur->Columns()[0]->ReadOnly) return;
  if (f.cdsImposApur->State() == TDataSetState::dsBrowse) f.cdsImposApur->Edit();
  abreImpostos(f, std::string());
  if (!Pesquisar(f.dtsImposto, f.msgPadrao->Msg("Imposto"), false, true)) return;
  // The code first: its change clears the name.
  campo(f, "CDIMPOSTO")->SetAsString(f.qryPesqImposto->FieldByName("CDIMPOSTO")->AsString());
  campo(f, "NMIMPOSTO")->SetAsString(f.qryPesqImposto->FieldByName("NMIMPOSTO")->AsString());
}

void dbgImposApurColExit(TfrmImposto& f) {
  if (f.cdsImposApur->State() != TDataSetState::dsInsert) return;
  try {
    const std::string typed = campo(f, "CDIMPOSTO")->Text();
    if (!EmptyString(typed)) verificaMembro(f, typed);
    campo(f, "CDIMPOSAPUR")->SetAsString(f.CodigoImposto());
  } catch (...) {
    // The selection stays in the code column.
    f.SelecionaColuna(f.dbgImposApur, "CDIMPOSTO");
    throw;
  }
}

void cdsImposApurBeforePost(TfrmImposto& f) {
  try {
    const std::string code = campo(f, "CDIMPOSTO")->AsString();
    if (EmptyString(code)) f.Erro("Cod_Inf");
    verificaMembro(f, code);
  } catch (...) {
    if (f.pgcPadrao->ActivePage() != f.tshImposApur) {
      f.MostraPagina(f.tshImposApur);
      f.pgcPadraoChange(f.pgcPadrao);
    }
    if (f.dbgImposApur->CanFocus()) f.dbgImposApur->SetFocus();
    f.SelecionaColuna(f.dbgImposApur, "CDIMPOSTO");
    throw;
  }
  campo(f, "CDIMPOSAPUR")->SetAsString(f.CodigoImposto());
  Seta_Campo_Null(*f.cdsImposApur);
}

// Every save is followed by a reload from the server (the cursor back on the first row); a
// failed save cancels the pending changes and reloads nothing.
void salvaComposicao(TfrmImposto& f) {
  f.SaveChanges(*f.cdsImposApur, "SetImposApur", "IMPOSTO");
  f.Fetch(*f.cdsImposApur, "GetImposApur", {f.CodigoImposto()});
}

// Outside insert, the code and name columns take only Tab and Enter: a stored member's code is
// never typed over.
void dbgImposApurKeyPress(TfrmImposto& f, char& Key) {
  if (f.cdsImposApur->State() == TDataSetState::dsInsert) return;
  const TField* const selected = f.dbgImposApur->SelectedField();
  const bool codeOrName = selected == campo(f, "CDIMPOSTO") || selected == campo(f, "NMIMPOSTO");
  if (codeOrName && Key != '\t' && Key != '\r') Key = 0;
}

}  // namespace

void BindAssessmentHandlers(TfrmImposto& f) {
  TDBGrid& grid = *f.dbgImposApur;
  grid.OnEditButtonClick = [&f](TObject*) { dbgImposApurEditButtonClick(f); };
  grid.OnColExit = [&f](TObject*) { dbgImposApurColExit(f); };
  // The marker of the name field is read by the grid's drawing elsewhere; entering any column
  // sets it.
  grid.OnColEnter = [&f](TObject*) { campo(f, "NMIMPOSTO")->Tag = 1; };
  grid.OnKeyPress = [&f](TObject*, char& Key) { dbgImposApurKeyPress(f, Key); };

  TClientDataSet& list = *f.cdsImposApur;
  list.OnNewRecord = [&f](TDataSet*) {
    if (f.dbgImposApur->CanFocus()) f.dbgImposApur->SetFocus();
    f.SelecionaColuna(f.dbgImposApur, "CDIMPOSTO");
  };
  campo(f, "CDIMPOSTO")->OnChange = [&f](TField*) {
    if (f.cdsImposApur->State() == TDataSetState::dsInsert) campo(f, "NMIMPOSTO")->Clear();
  };
  list.BeforePost = [&f](TDataSet*) { cdsImposApurBeforePost(f); };
  list.AfterPost = [&f](TDataSet*) { salvaComposicao(f); };
  list.AfterDelete = [&f](TDataSet*) { salvaComposicao(f); };
  list.AfterCancel = [&f](TDataSet*) { f.dtsImposApurStateChange(f.dtsImposApur); };
  f.dtsImposApur->OnStateChange = [&f](TComponent*) { f.dtsImposApurStateChange(f.dtsImposApur); };
}

}  // namespace ger::module
