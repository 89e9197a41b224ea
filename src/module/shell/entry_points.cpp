// The module's exported entry points.
#include "module/shell/entry_points.h"

#include "brv/busy_cursor.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "ui/application.h"

void CriaImposto(void) {
  const auto busy = showBusyCursor();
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
