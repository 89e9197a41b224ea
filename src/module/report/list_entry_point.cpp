// The entry point of the printed list of taxes.
#include "brv/busy_cursor.h"
#include "frm/report_registry.h"
#include "module/report/frm_list_imposto.h"
#include "module/report/tax_list_report.h"
#include "module/shell/entry_points.h"
#include "module/shell/unit_form.h"
#include "module/shell/unit_variables.h"

// The hourglass covers the creation only: the launcher's preview and print dialogs are used
// while it is shown, and the hourglass would sit over them.
void CriaListImposto(void) {
  {
    const auto busy = showBusyCursor();
    ger::module::CreateUnitForm(Ger00401::frmListImposto, Ger00401::boIdCriado);
  }
  Ger00401::frmListImposto->ShowModal();
}

namespace {

// The unit's initialisation registers its report, and its finalisation takes it back before
// the module's code goes away.
struct UnitInitialization {
  UnitInitialization() { ger::module::RegisterTaxListReport(); }
  ~UnitInitialization() { UnregisterReport(ger::module::kTaxListReportCode); }
} initialization;

}  // namespace
