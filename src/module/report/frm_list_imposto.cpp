/*
 * Builds the launcher from its design and marks it as no longer created when it closes.
 */
#include "module/report/frm_list_imposto.h"

#include "module/shell/module_designs.h"
#include "module/shell/unit_variables.h"

namespace ger::module {

TfrmListImposto::TfrmListImposto(TComponent* owner)
    : TfrmDadosGerRel(owner, {FrmListImpostoDesign()}) {}

TfrmListImposto::~TfrmListImposto() = default;

void TfrmListImposto::FormClose(TObject* Sender, TCloseAction& Action) {
  // Cleared before the base runs its own closing.
  Ger00401::boIdCriado = false;
  TfrmDadosGerRel::FormClose(Sender, Action);
}

}  // namespace ger::module
