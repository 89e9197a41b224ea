// The entry point of the printed list of taxes.
#include "brv/busy_cursor.h"
#include "module/report/frm_list_imposto.h"
#include "module/shell/entry_points.h"
#include "module/shell/unit_variables.h"
#include "ui/application.h"

void CriaListImposto(void) {
  const auto busy = showBusyCursor();
  if (!Ger00401::boIdCriado) {
    // A launcher closed earlier has been freed; its pointer is stale.
    Ger00401::frmListImposto = nullptr;
    Application->CreateForm(Ger00401::frmListImposto);
    Ger00401::boIdCriado = true;
  }
  Ger00401::frmListImposto->ShowModal();
}
