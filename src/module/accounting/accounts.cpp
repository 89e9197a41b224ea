// The accounts per kind of person: the list and data source of a sub-page, the accounting
// page's sub-page change and the exit checks of a kind's four accounts.
#include "module/shell/frm_imposto.h"

#include "module/accounting/person_types.h"

namespace ger::module {

TClientDataSet* TfrmImposto::PessoaDataSet(const TTabSheet* page) const {
  const auto type = FindPersonType(*this, page);
  return type ? type->list : nullptr;
}

TDataSource* TfrmImposto::PessoaDataSource(const TTabSheet* page) const {
  const auto type = FindPersonType(*this, page);
  return type ? type->source : nullptr;
}

void TfrmImposto::pgcContaContabilChange(TObject*) {}
void TfrmImposto::VerificaContasPessoa(TClientDataSet&) {}

}  // namespace ger::module
