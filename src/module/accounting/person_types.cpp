#include "module/accounting/person_types.h"

#include "module/shell/frm_imposto.h"

namespace ger::module {

namespace {

// One account row's controls: the edit, its name box and its lookup button.
struct AccountControls {
  TDBEdit* edit;
  TDBEdit* name;
  TBtnPesquisa* button;
};

PersonType kind(TTabSheet* page, TMenuItem* menu, TClientDataSet* list, TDataSource* source,
                const char* fetchMethod, const std::array<AccountControls, 4>& rows) {
  PersonType type{page, menu, list, source, fetchMethod, {}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    type.accounts[i] = {rows[i].edit, rows[i].name, rows[i].button, list, source};
  }
  return type;
}

}  // namespace

std::array<PersonType, 4> PersonTypes(const TfrmImposto& f) {
  return {{
      kind(f.tshPesJuridica, f.mnuPessJuridica, f.cdsPessJuridica, f.dtsPessJuridica,
           "GetPessJuridica",
           {{{f.dbeJRecup, f.dbeJNmRecup, f.btpJRecup},
             {f.dbeJSobreVendas, f.dbeJNmSobreVendas, f.btpJSobreVendas},
             {f.dbeJRecolher, f.dbeJNmRecolher, f.btpJRecolher},
             {f.dbeJDespTribut, f.dbeJNmDespTribut, f.btpJDespTribut}}}),
      kind(f.tshPesFisica, f.mnuPessFisica, f.cdsPessFisica, f.dtsPessFisica, "GetPessFisica",
           {{{f.dbeFRecup, f.dbeFNmRecup, f.btpFRecup},
             {f.dbeFSobreVendas, f.dbeFNmSobreVendas, f.btpFSobreVendas},
             {f.dbeFRecolher, f.dbeFNmRecolher, f.btpFRecolher},
             {f.dbeFDespTribut, f.dbeFNmDespTribut, f.btpFDespTribut}}}),
      kind(f.tshPesInscJur, f.mnuInscJuridica, f.cdsPessInscJur, f.dtsPessInscJur,
           "GetPessInsJur",
           {{{f.dbeIRecuperar, f.dbeINmRecuperar, f.btpIRecuperar},
             {f.dbeISobreVendas, f.dbeINmSobreVendas, f.btpISobreVendas},
             {f.dbeIRecolher, f.dbeINmRecolher, f.btpIRecolher},
             {f.dbeITribut, f.dbeINmTribut, f.btpITribut}}}),
      kind(f.tshOutros, f.mnuOutros, f.cdsPessOutros, f.dtsPessOutros, "GetPessOutros",
           {{{f.dbeORecuperar, f.dbeONmRecuperar, f.btpORecuperar},
             {f.dbeOSobreVendas, f.dbeONmSobreVendas, f.btpOSobreVendas},
             {f.dbeORecolher, f.dbeONmRecolher, f.btpORecolher},
             {f.dbeOTribut, f.dbeONmTribut, f.btpOTribut}}}),
  }};
}

std::optional<PersonType> FindPersonType(const TfrmImposto& form, const TTabSheet* page) {
  for (const PersonType& type : PersonTypes(form)) {
    if (type.page == page) return type;
  }
  return std::nullopt;
}

}  // namespace ger::module
