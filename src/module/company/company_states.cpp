// State change of the company parameters, called by its page and by Confirmar.
#include "brv/btn_pesquisa.h"
#include "dataset/client_data_set.h"
#include "dataset/data_source.h"
#include "module/accounting/person_type_command_rule.h"
#include "module/register/page_menus.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "ui/mask_edit.h"

namespace ger::module {

void TfrmImposto::dtsImposEmpreStateChange(TObject*) {
  if (pgcPadrao->ActivePage() != tshImposEmpre) return;
  const TDataSetState state = cdsImposEmpre->State();
  const bool editando = IsEditState(state);
  // The same rule as an account list of a person type: rows are only altered here, never
  // added, deleted, searched, printed or checked again.
  if (!Ger00400::boOpen) AplicaComandos(PersonTypeCommandRule(state));
  // A row being edited must be confirmed or cancelled before the user leaves the page.
  for (TTabSheet* page : {tshFolhaDados, tshFormulario, tshContab, tshBaseCalc}) {
    page->SetEnabled(!editando);
  }
  // A tax assessed within another never opens the assessment page.
  tshImposApur->SetEnabled(!editando && ImposApurLivre());
  for (const PageMenu& entry : MainPageMenus(*this)) {
    if (entry.page != tshImposEmpre) entry.menu->SetEnabled(entry.page->Enabled());
  }
  // Choosing another company closes the list, which would drop the row being edited.
  medCDEmpresa->SetEnabled(!editando);
  btpEmpresa->SetEnabled(!editando);
  AtualizaNavegador();
}

}  // namespace ger::module
