/*
 * Builds the table that ties each kind's controls, list and server methods together. PersonTypes
 * fills one KindData and four AccountControls per kind, and kind() turns them into a PersonType
 * whose account rows share that kind's list and source. The table is built anew from the form's
 * pointers on each call, so the form's controls must exist by then. The entries own nothing and
 * stay usable only as long as the form's objects do.
 */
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

// The server methods, the kind's code and its filler of one kind.
struct KindData {
  const char* fetchMethod;
  const char* saveMethod;
  const char* code;
  const char* filler;
};

// Copies the pointers out of `data`, whose temporary ends with the call; the texts are string
// literals and outlive it. The initializer follows the member order of PersonType, so the two must
// change together.
PersonType kind(TTabSheet* page, TMenuItem* menu, TClientDataSet* list, TDataSource* source,
                const KindData& data, const std::array<AccountControls, 4>& rows) {
  PersonType type{page,      menu,        list, source, data.fetchMethod, data.saveMethod,
                  data.code, data.filler, {}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    type.accounts[i] = {rows[i].edit, rows[i].name, rows[i].button, list, source};
  }
  return type;
}

}  // namespace

std::array<PersonType, 4> PersonTypes(const TfrmImposto& f) {
  return {{
      kind(f.tshPesJuridica, f.mnuPessJuridica, f.cdsPessJuridica, f.dtsPessJuridica,
           {"GetPessJuridica", "SetPessJuridica", "J", " "},
           {{{f.dbeJRecup, f.dbeJNmRecup, f.btpJRecup},
             {f.dbeJSobreVendas, f.dbeJNmSobreVendas, f.btpJSobreVendas},
             {f.dbeJRecolher, f.dbeJNmRecolher, f.btpJRecolher},
             {f.dbeJDespTribut, f.dbeJNmDespTribut, f.btpJDespTribut}}}),
      kind(f.tshPesFisica, f.mnuPessFisica, f.cdsPessFisica, f.dtsPessFisica,
           {"GetPessFisica", "SetPessFisica", "F", "  "},
           {{{f.dbeFRecup, f.dbeFNmRecup, f.btpFRecup},
             {f.dbeFSobreVendas, f.dbeFNmSobreVendas, f.btpFSobreVendas},
             {f.dbeFRecolher, f.dbeFNmRecolher, f.btpFRecolher},
             {f.dbeFDespTribut, f.dbeFNmDespTribut, f.btpFDespTribut}}}),
      kind(f.tshPesInscJur, f.mnuInscJuridica, f.cdsPessInscJur, f.dtsPessInscJur,
           {"GetPessInsJur", "SetPessInsJur", "I", " "},
           {{{f.dbeIRecuperar, f.dbeINmRecuperar, f.btpIRecuperar},
             {f.dbeISobreVendas, f.dbeINmSobreVendas, f.btpISobreVendas},
             {f.dbeIRecolher, f.dbeINmRecolher, f.btpIRecolher},
             {f.dbeITribut, f.dbeINmTribut, f.btpITribut}}}),
      kind(f.tshOutros, f.mnuOutros, f.cdsPessOutros, f.dtsPessOutros,
           {"GetPessOutros", "SetPessOutros", "O", " "},
           {{{f.dbeORecuperar, f.dbeONmRecuperar, f.btpORecuperar},
             {f.dbeOSobreVendas, f.dbeONmSobreVendas, f.btpOSobreVendas},
             {f.dbeORecolher, f.dbeONmRecolher, f.btpORecolher},
             {f.dbeOTribut, f.dbeONmTribut, f.btpOTribut}}}),
  }};
}

// Returns a copy, since the table searched is a temporary of this call. A page outside the four,
// null included when every kind has its page, gives nullopt.
std::optional<PersonType> FindPersonType(const TfrmImposto& form, const TTabSheet* page) {
  for (const PersonType& type : PersonTypes(form)) {
    if (type.page == page) return type;
  }
  return std::nullopt;
}

}  // namespace ger::module
