// The record commands: each runs its steps around what the active page's handler does
// (page_dispatch.h), so that a page's commands live in the page's own folder.
#include "module/shell/frm_imposto.h"

#include "base/scope_exit.h"
#include "brv/consiste.h"
#include "brv/db_date_edit_plus.h"
#include "brv/local_cache.h"
#include "brv/show_avi.h"
#include "brv/wait_animation.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "dataset/field.h"
#include "module/register/display_rules.h"
#include "module/register/page_dispatch.h"
#include "module/register/page_menus.h"
#include "module/rules/validation_target.h"
#include "module/shell/entry_points.h"
#include "module/shell/unit_variables.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/mask_edit.h"

namespace ger::module {

void TfrmImposto::sbtIncluirClick(TObject* Sender) { Paginas().ForActivePage().Incluir(Sender); }

void TfrmImposto::sbtAlterarClick(TObject* Sender) { Paginas().ForActivePage().Alterar(Sender); }

void TfrmImposto::sbtExcluirClick(TObject* Sender) {
  PageCommands& page = Paginas().ForActivePage();
  page.Excluir(Sender);
  Ger00400::boOpen = false;
  page.StatesAfterExcluir();
  HabilitaGradesBaseCalc();
}

void TfrmImposto::sbtProcurarClick(TObject* Sender) { Paginas().ForActivePage().Procurar(Sender); }

void TfrmImposto::sbtConfirmarClick(TObject* Sender) {
  // One sequence whatever the page: the tax, then every list being edited, each with its own
  // checks; the first refusal stops it.
  for (PageCommands* page : Paginas().ConfirmationOrder()) page->Confirmar(Sender);
}

void TfrmImposto::sbtCancelarClick(TObject* Sender) {
  PageCommands& page = Paginas().ForActivePage();
  if (!page.Cancelar(Sender)) return;
  page.StatesAfterCancelar();
  HabilitaGradesBaseCalc();
  if (cdsImposto->IsEmpty()) {
    for (const PageMenu& entry : MainPageMenus(*this)) {
      // The company page's entry follows the tax's state, not the page control.
      if (entry.page != tshImposEmpre) entry.menu->SetEnabled(pgcPadrao->Enabled());
    }
    mnuLucPres->SetEnabled(pgcPadrao->Enabled());
  }
  // The page change below then leaves the focus where it is (see pgcPadraoChange).
  cbbEntSai->Tag = 1;
  pgcPadraoChange(pgcPadrao);
}

void TfrmImposto::sbtVerificarClick(TObject*) {
  // Verificar reads everything afresh, the lookups as well: also what a writer that the
  // change counters do not see has changed.
  SharedLocalCache().Clear();
  Paginas().ForActivePage().Verificar();
}

void TfrmImposto::sbtImprimirClick(TObject*) { CriaListImposto(); }

void TfrmImposto::SelecionaColuna(TDBGrid* grid, const std::string& field) {
  grid->SetSelectedField(grid->DataSource()->DataSet()->FieldByName(field));
}

}  // namespace ger::module
