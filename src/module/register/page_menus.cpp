/*
 * Pairs each page with its menu entry straight from the form's members, so the tables hold no
 * state and are built again on each call.
 */
#include "module/register/page_menus.h"

#include "module/accounting/person_types.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

std::array<PageMenu, 6> MainPageMenus(const TfrmImposto& f) {
  return {{{f.tshFolhaDados, f.mnuFolhaDados},
           {f.tshFormulario, f.mnuFormulario},
           {f.tshContab, f.mnuContab},
           {f.tshBaseCalc, f.mnuBaseCalc},
           {f.tshImposApur, f.mnuImposApur},
           {f.tshImposEmpre, f.mnuImposEmpre}}};
}

std::array<PageMenu, 2> CalcBasePageMenus(const TfrmImposto& f) {
  return {{{f.tshEncargo, f.mnuEncargos}, {f.tshImpBCalc, f.mnuOutrosImpost}}};
}

std::array<PageMenu, 5> AccountingPageMenus(const TfrmImposto& f) {
  // Slot 0 is the default page and the loop writes from slot 1, so PersonTypes may return at most
  // four entries.
  std::array<PageMenu, 5> menus{{{f.tshPadrao, f.mnuPadrao}}};
  const auto types = PersonTypes(f);
  for (std::size_t i = 0; i < types.size(); ++i) menus[i + 1] = {types[i].page, types[i].menu};
  return menus;
}

}  // namespace ger::module
