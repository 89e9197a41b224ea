// The entry point that opens the register on one tax and one of its pages, for the windows
// that point at a tax (the consistency check's findings).
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "ui/tab_sheet.h"

namespace {

// A page of the register's main page control, by name; nothing for any other name.
TTabSheet* mainPage(ger::module::TfrmImposto& form, const char* name) {
  if (!name) return nullptr;
  auto* page = dynamic_cast<TTabSheet*>(form.FindComponent(name));
  return page && page->PageControl() == form.pgcPadrao ? page : nullptr;
}

}  // namespace

void AbreImposto(const char* cdImposto, const char* pagina) {
  CriaImposto();
  ger::module::TfrmImposto* const form = Ger00400::frmImposto;
  if (!form) return;
  // A tax being edited stays where it is: the user confirms or cancels it first.
  if (IsEditState(form->cdsImposto->State())) return;
  if (!cdImposto || !form->cdsImposto->Locate("CDIMPOSTO", Variant(std::string(cdImposto))))
    return;
  TTabSheet* page = mainPage(*form, pagina);
  if (!page || !page->Enabled()) page = form->tshFormulario;
  form->MostraPagina(page);
  form->pgcPadraoChange(form->pgcPadrao);
}
