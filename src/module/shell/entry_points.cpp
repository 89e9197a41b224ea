// The module's exported entry points.
#include "module/shell/entry_points.h"

#include "brv/busy_cursor.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_form.h"
#include "module/shell/unit_variables.h"

// The form must exist before the next lines dereference frmImposto; busy is a named local so that
// it lasts until the function returns.
void CriaImposto(void) {
  const auto busy = showBusyCursor();
  ger::module::CreateUnitForm(Ger00400::frmImposto, Ger00400::boIdCriado);
  Ger00400::frmImposto->Show();
  Ger00400::frmImposto->WindowState = wsNormal;
}

void IniProc(void) { CriaImposto(); }
