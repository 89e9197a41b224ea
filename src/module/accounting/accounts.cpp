// Accounts of a tax: the default accounts and beneficiary, and the accounts per kind of
// person. The sub-page mapping is complete; the checks and the page change are added with the
// accounting rules.
#include "module/shell/frm_imposto.h"

#include "module/accounting/person_types.h"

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
