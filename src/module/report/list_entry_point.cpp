// The entry point of the printed list of taxes.
#include "brv/busy_cursor.h"
#include "module/report/frm_list_imposto.h"
#include "module/shell/entry_points.h"
#include "module/shell/unit_form.h"
#include "module/shell/unit_variables.h"

void CriaListImposto(void) {
  const auto busy = showBusyCursor();
  ger::module::CreateUnitForm(Ger00401::frmListImposto, Ger00401::boIdCriado);
  Ger00401::frmListImposto->ShowModal();
}
