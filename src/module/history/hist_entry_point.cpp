// The entry point of the history window of the register's current tax.
#include "base/exceptions.h"
#include "brv/busy_cursor.h"
#include "dataset/client_data_set.h"
#include "module/history/frm_hist_imposto.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "ui/application.h"

void CriaHistImposto(void) {
  ger::module::TfrmImposto* const form = Ger00400::boIdCriado ? Ger00400::frmImposto : nullptr;
  if (!form) {
    throw Exception("Abra o cadastro de impostos para ver o histórico de alterações.");
  }
  // The window takes the tax's code and name from the current row, so an empty register is refused
  // before anything is created.
  if (form->cdsImposto->RecordCount() == 0) {
    throw Exception("Não há imposto selecionado no cadastro.");
  }
  const auto busy = showBusyCursor();
  ger::module::TfrmHistImposto* window = nullptr;
  Application->CreateForm(window);
  try {
    window->MostraHistorico(*form);
  } catch (...) {
    // The window frees itself only on closing, and one that failed to load is never shown, so it
    // is deleted here.
    delete window;
    throw;
  }
  window->Show();
}
