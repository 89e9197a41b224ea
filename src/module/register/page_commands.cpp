/*
 * Forwards a list page's record commands to the tax record's handler unless the page overrides
 * them, leaves Confirmar to post the page's own list, and supplies the helpers that keep a refused
 * record editable.
 */
#include "module/register/page_commands.h"

#include "dataset/data_set.h"
#include "ui/win_control.h"

namespace ger::module {

void ListPageCommands::Incluir(TObject* Sender) { m_taxRecord.Incluir(Sender); }
void ListPageCommands::Alterar(TObject* Sender) { m_taxRecord.Alterar(Sender); }
void ListPageCommands::Excluir(TObject* Sender) { m_taxRecord.Excluir(Sender); }
void ListPageCommands::StatesAfterExcluir() { m_taxRecord.StatesAfterExcluir(); }
void ListPageCommands::Procurar(TObject* Sender) { m_taxRecord.Procurar(Sender); }
void ListPageCommands::Verificar() { m_taxRecord.Verificar(); }
bool ListPageCommands::Cancelar(TObject* Sender) { return m_taxRecord.Cancelar(Sender); }
void ListPageCommands::StatesAfterCancelar() { m_taxRecord.StatesAfterCancelar(); }
void ListPageCommands::Confirmar(TObject*) { postEdited(List()); }

void focusIfPossible(TWinControl* control) {
  if (control->CanFocus()) control->SetFocus();
}

void backToEdit(TDataSet& dataSet) {
  // A closed or empty list has no record to reopen, and one still in edit or insert must keep its
  // pending values.
  if (dataSet.Active() && !IsEditing(dataSet) && !dataSet.IsEmpty()) dataSet.Edit();
}

void postEdited(TDataSet& dataSet) {
  if (!IsEditing(dataSet)) return;
  try {
    dataSet.Post();
  } catch (...) {
    backToEdit(dataSet);
    throw;
  }
}

}  // namespace ger::module
