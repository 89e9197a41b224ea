// State change of the assessment composition, called by its page and its commands.
#include "module/shell/frm_imposto.h"

#include "brv/custom_page_control98.h"
#include "datactl/db_column.h"
#include "datactl/db_grid.h"
#include "dataset/client_data_set.h"
#include "frm/command_rule.h"
#include "module/register/page_menus.h"
#include "module/shell/unit_variables.h"
#include "ui/menu_item.h"

namespace ger::module {

void TfrmImposto::dtsImposApurStateChange(TObject*) {
  const TDataSetState state = cdsImposApur->State();
  const bool editing = IsEditState(state);
  // While the form loads its list or a deleted tax's composition is emptied, the commands
  // belong to whatever runs then.
  if (!Ger00400::boOpen) {
    // Alterar has nothing to do here: a member is chosen only while its row is new.
    const bool alterarAllowed =
        pgcPadrao->ActivePage() != tshImposApur && pgcBaseCalc->ActivePage() != tshEncargo;
    AplicaComandos(CommandRule(state, cdsImposApur->IsEmpty(), alterarAllowed));
    AtualizaNavegador();
  }
  // A row being inserted counts as a row.
  dbgImposApur->SetEnabled(!cdsImposApur->IsEmpty());
  dbgImposApur->Columns()[0]->ButtonStyle = state == TDataSetState::dsInsert ? cbsEllipsis : cbsNone;
  // A row must be confirmed or cancelled before the user leaves the page.
  for (const PageMenu& entry : MainPageMenus(*this)) {
    if (entry.page == tshImposApur) continue;
    entry.page->SetEnabled(!editing);
    entry.menu->SetEnabled(!editing);
  }
}

}  // namespace ger::module
