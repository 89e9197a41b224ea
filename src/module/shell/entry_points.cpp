// The module's exported entry points.
#include "module/shell/entry_points.h"

#include "module/report/frm_list_imposto.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "ui/application.h"
#include "ui/screen.h"

namespace {

// Shows the busy cursor for as long as it lives; the default cursor comes back also when the
// form cannot be created.
class BusyCursor {
 public:
  BusyCursor() { Screen->SetCursor(crHourGlass); }
  ~BusyCursor() { Screen->SetCursor(crDefault); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

void CriaImposto(void) {
  BusyCursor busy;
  if (!Ger00400::boIdCriado) {
    // A form closed earlier has been disposed of; its pointer is stale.
    Ger00400::frmImposto = nullptr;
    try {
      Application->CreateForm(Ger00400::frmImposto);
    } catch (...) {
      // A form whose creation failed (no server) is not kept: the next call starts afresh.
      delete Ger00400::frmImposto;
      Ger00400::frmImposto = nullptr;
      throw;
    }
    Ger00400::boIdCriado = true;
  }
  Ger00400::frmImposto->Show();
  Ger00400::frmImposto->WindowState = wsNormal;
}

void IniProc(void) { CriaImposto(); }
