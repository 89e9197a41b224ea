// The receivable adjustment type of a tax withheld at source: its code edit and lookup.
#include "module/shell/frm_imposto.h"

#include <cctype>

#include "dataset/client_data_set.h"
#include "datactl/db_edit.h"
#include "dataset/field.h"

namespace ger::module {

void TfrmImposto::btpTpAjusteBeforePesq(TObject*, bool&) {
  Fetch(*cdsTipoAjReceber, "GetTipoAjReceber", {std::string(), "T", "R"});
}

void TfrmImposto::btpTpAjusteAfterPesq(TObject*) {
  if (dtsPadrao->State() == TDataSetState::dsBrowse) cdsImposto->Edit();
  const std::string code = cdsTipoAjReceber->FieldByName("CDAJUCTREC")->AsString();
  const std::string description = cdsTipoAjReceber->FieldByName("DSAJUCTREC")->AsString();
  // The code first: its change empties the description.
  cdsImposto->FieldByName("CDAJUCTREC")->SetAsString(code);
  cdsImposto->FieldByName("DSAJUCTREC")->SetAsString(description);
}

void TfrmImposto::dbeCdTpAjusteChange(TObject*) {
  if (IsEditState(dtsPadrao->State())) dbeNmTpAjuste->SetText(std::string());
}

void TfrmImposto::dbeCdTpAjusteKeyPress(TObject*, char& Key) {
  Key = static_cast<char>(std::toupper(static_cast<unsigned char>(Key)));
}

}  // namespace ger::module
