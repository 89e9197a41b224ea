#pragma once
// The four person-type sub-pages of the accounting page, each with its menu entry, in the
// order Pessoa Jurídica, Pessoa Física, Inscrição Jurídica, Outros.

#include <array>

#include "module/shell/frm_imposto.h"

namespace ger::module {

struct PersonPageMenu {
  TTabSheet* page;
  TMenuItem* menu;
};

inline std::array<PersonPageMenu, 4> PersonPageMenus(const TfrmImposto& form) {
  return {{{form.tshPesJuridica, form.mnuPessJuridica},
           {form.tshPesFisica, form.mnuPessFisica},
           {form.tshPesInscJur, form.mnuInscJuridica},
           {form.tshOutros, form.mnuOutros}}};
}

}  // namespace ger::module
