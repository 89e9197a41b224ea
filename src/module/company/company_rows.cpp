// The rows of the company's taxes: never added, the rate kept as a number and required with
// the special regime, and every posted row saved at once.
#include "base/exceptions.h"
#include "base/sysutils.h"
#include "brv/consiste.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

void TfrmImposto::cdsImposEmpreBeforeInsert(TDataSet*) {
  // The server's list is edited in place: a row can neither be added nor started.
  Abort();
}

void TfrmImposto::cdsImposEmpreAfterEdit(TDataSet*) {
  if (cdsImposEmpre->ChangeCount() > 0) return;
  // A null rate becomes 0, so that the row's rate is a number from the start of the edit.
  TField* const rate = cdsImposEmpre->FieldByName("VRALIQREGESP");
  rate->SetAsFloat(rate->AsFloat());
}

void TfrmImposto::cdsImposEmpreBeforePost(TDataSet*) {
  if (cdsImposEmpre->FieldByName("IDUTILREGESP")->AsString() != "S") return;
  // What the grid shows or the editor holds is the rate the user sees.
  const std::string text = GridText(*dbgImposEmpre, "VRALIQREGESP", false);
  if (EmptyString(text)) {
    SelecionaColuna(dbgImposEmpre, "VRALIQREGESP");
    Erro("Aliquota");
  }
  cdsImposEmpre->FieldByName("VRALIQREGESP")->SetAsFloat(StrToFloat(AllTrim(text)));
}

void TfrmImposto::cdsImposEmpreAfterPost(TDataSet*) {
  SaveChanges(*cdsImposEmpre, "SetImposEmpre", "IMPOSEMPRE");
}

}  // namespace ger::module
