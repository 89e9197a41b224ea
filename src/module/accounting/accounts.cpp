// Accounts of a tax: the default accounts and beneficiary, and the accounts per kind of
// person. The sub-page mapping is complete; the checks and the page change are added with the
// accounting rules.
#include "module/shell/frm_imposto.h"

namespace ger::module {

namespace {

struct PersonPage {
  TTabSheet* page;
  TClientDataSet* list;
  TDataSource* source;
};

}  // namespace

TClientDataSet* TfrmImposto::PessoaDataSet(const TTabSheet* page) const {
  const PersonPage pages[] = {{tshPesJuridica, cdsPessJuridica, dtsPessJuridica},
                              {tshPesFisica, cdsPessFisica, dtsPessFisica},
                              {tshPesInscJur, cdsPessInscJur, dtsPessInscJur},
                              {tshOutros, cdsPessOutros, dtsPessOutros}};
  for (const PersonPage& entry : pages) {
    if (entry.page == page) return entry.list;
  }
  return nullptr;
}

TDataSource* TfrmImposto::PessoaDataSource(const TTabSheet* page) const {
  const PersonPage pages[] = {{tshPesJuridica, cdsPessJuridica, dtsPessJuridica},
                              {tshPesFisica, cdsPessFisica, dtsPessFisica},
                              {tshPesInscJur, cdsPessInscJur, dtsPessInscJur},
                              {tshOutros, cdsPessOutros, dtsPessOutros}};
  for (const PersonPage& entry : pages) {
    if (entry.page == page) return entry.source;
  }
  return nullptr;
}

void TfrmImposto::pgcContaContabilChange(TObject*) {}
void TfrmImposto::VerificaContasPessoa(TClientDataSet&) {}

}  // namespace ger::module
