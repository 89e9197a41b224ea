#pragma once
// What a record command does on one page of the register. The form's command handlers
// (sbtIncluirClick, ...) keep their steps and ask the page dispatch (page_dispatch.h) for the
// active page's handler at the point where the command acts on a page's data set. Each handler
// lives in the folder of its subsystem; a page that edits a list of the tax derives from
// ListPageCommands, so that the commands it has none of its own act on the tax record.

#include "ui/events.h"

class TDataSet;
class TWinControl;

namespace ger::module {

class TfrmImposto;

class PageCommands {
 public:
  virtual ~PageCommands() = default;

  virtual void Incluir(TObject* Sender) = 0;
  virtual void Alterar(TObject* Sender) = 0;
  virtual void Excluir(TObject* Sender) = 0;
  // The command states after Excluir: the state change of the data set it acted on.
  virtual void StatesAfterExcluir() = 0;
  virtual void Procurar(TObject* Sender) = 0;
  // Fetches the page's list again.
  virtual void Verificar() = 0;
  // Cancelar's branch for the page. False ends the command there: the user declined, or the
  // cancel needs none of the command's later steps.
  virtual bool Cancelar(TObject* Sender) = 0;
  // The command states after Cancelar.
  virtual void StatesAfterCancelar() = 0;
  // Confirmar's part for the page's list, run in the register's order whatever the page:
  // while the list is being edited, its exit checks and its post; a refusal puts it back
  // into edit and lets the error go on.
  virtual void Confirmar(TObject* Sender) = 0;
  // The data set the page edits.
  virtual TDataSet& List() const = 0;
};

// A page that edits a list of the tax. Incluir, Alterar, Excluir, Procurar, Verificar and
// Cancelar, with their command states, act on the tax record unless the page overrides them;
// Confirmar posts the list while it is being edited.
class ListPageCommands : public PageCommands {
 public:
  ListPageCommands(TfrmImposto& form, PageCommands& taxRecord)
      : m_form(form), m_taxRecord(taxRecord) {}

  void Incluir(TObject* Sender) override;
  void Alterar(TObject* Sender) override;
  void Excluir(TObject* Sender) override;
  void StatesAfterExcluir() override;
  void Procurar(TObject* Sender) override;
  void Verificar() override;
  bool Cancelar(TObject* Sender) override;
  void StatesAfterCancelar() override;
  void Confirmar(TObject* Sender) override;

 protected:
  TfrmImposto& m_form;
  PageCommands& m_taxRecord;
};

// Moves the focus only where the platform allows it (an enabled control on a shown page).
void focusIfPossible(TWinControl* control);
// Puts a data set that was being confirmed back into edit state: a record still in edit or
// insert keeps its state, a posted one is edited again so the user can correct it.
void backToEdit(TDataSet& dataSet);
// Posts a list being edited; a refused post leaves it in edit and lets the error go on.
void postEdited(TDataSet& dataSet);

}  // namespace ger::module
