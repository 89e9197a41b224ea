#pragma once
// TfrmPadrao: the suite's standard record form. A list page (tshFolhaDados, the grid dbgPadrao)
// and a record page (tshFormulario, the scroll box scbFormulario) over the data source
// dtsPadrao; eight commands, each a tool-bar button and a menu entry kept equal; the message
// lists msgPadrao (the derived form's) and msgMensagensPadroes (the base's "Excl", "Canc" and
// "Mover"). A record being edited or inserted is confirmed or cancelled before the user goes to
// another one: the navigator dbnPadrao (first, prior, next, last only) is off meanwhile, and the
// list grid refuses to move. A derived form passes its own design, applied over the base's, and
// overrides the handlers, calling the base's first.

#include <string_view>
#include <vector>

#include "brv/button_flat.h"
#include "brv/custom_page_control98.h"
#include "brv/messages.h"
#include "datactl/db_grid.h"
#include "datactl/db_navigator.h"
#include "datactl/db_text.h"
#include "dataset/data_source.h"
#include "frm/command_rule.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/menu_item.h"
#include "ui/panel.h"
#include "ui/scroll_box.h"
#include "ui/tab_sheet.h"

class TDataSet;

class TfrmPadrao : public TForm {
 public:
  COMPONENT_CLASS(TfrmPadrao, TForm)
  // Loads the base design, then `designs` over it (base first), binds every component of the
  // base and its handlers. A missing component or one of another class fails loudly.
  explicit TfrmPadrao(TComponent* owner, const std::vector<std::string_view>& designs = {});
  ~TfrmPadrao() override;

  TPanel* panMenu = nullptr;
  TButtonFlat* sbtIncluir = nullptr;
  TButtonFlat* sbtAlterar = nullptr;
  TButtonFlat* sbtExcluir = nullptr;
  TButtonFlat* sbtProcurar = nullptr;
  TButtonFlat* sbtImprimir = nullptr;
  TButtonFlat* sbtVerificar = nullptr;
  TButtonFlat* sbtConfirmar = nullptr;
  TButtonFlat* sbtCancelar = nullptr;
  TLabel* lblCodTela = nullptr;
  TCustomPageControl98* pgcPadrao = nullptr;
  TTabSheet* tshFolhaDados = nullptr;
  TDBGrid* dbgPadrao = nullptr;
  TTabSheet* tshFormulario = nullptr;
  TScrollBox* scbFormulario = nullptr;
  TPanel* panNavegador = nullptr;
  TDBText* dbtNome = nullptr;
  TDBNavigator* dbnPadrao = nullptr;
  TMainMenu* mnuPrincipal = nullptr;
  TMenuItem* mnuOperacao = nullptr;
  TMenuItem* mnuIncluir = nullptr;
  TMenuItem* mnuAlterar = nullptr;
  TMenuItem* mnuExcluir = nullptr;
  TMenuItem* mnuProcurar = nullptr;
  TMenuItem* mnuImprimir = nullptr;
  TMenuItem* mnuVerificar = nullptr;
  TMenuItem* mnuConfirmar = nullptr;
  TMenuItem* mnuCancelar = nullptr;
  TMenuItem* mnuFolhaDados = nullptr;
  TMenuItem* mnuFormulario = nullptr;
  TDataSource* dtsPadrao = nullptr;
  TMessages* msgPadrao = nullptr;
  TMessages* msgMensagensPadroes = nullptr;

  // The eight commands, in tool-bar order.
  enum class Command { Incluir, Alterar, Excluir, Procurar, Imprimir, Verificar, Confirmar,
                       Cancelar };
  // Enables a command's menu entry and gives its tool-bar button the same state.
  void SetCommandEnabled(Command command, bool enabled);
  // Whether the command is enabled (its menu entry; the button always agrees).
  bool CommandEnabled(Command command) const;
  TMenuItem* CommandMenu(Command command) const;
  TButtonFlat* CommandButton(Command command) const;
  // Sets every command as `states` says, menu entry and button alike. Verificar is left as it
  // was when includeVerificar is false (a page whose rule does not decide it).
  void AplicaComandos(const CommandStates& states, bool includeVerificar = true);

  // The data set the standard commands act on (dtsPadrao's).
  TDataSet* DataSetPadrao() const;

  // Whether the navigator may move to another record now: not while the record is being
  // edited or inserted, since moving would save it without the form's checks. A derived form
  // adds its own conditions to the base's.
  virtual bool NavegadorLivre() const;
  // Enables the navigator as NavegadorLivre says; every handler that changes what it reads
  // calls it last.
  void AtualizaNavegador();

  // --- base handlers (each bound to its event; overrides call the base first) ---
  // Opens on the list page and sets the commands by the data set's state.
  virtual void FormCreate(TObject* Sender);
  // The window is freed once closed.
  virtual void FormClose(TObject* Sender, TCloseAction& Action);
  virtual void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  // Checks the page entries of the active page.
  virtual void pgcPadraoChange(TObject* Sender);
  // The list grid is about to leave the current record: refused with the standard text "Mover"
  // while the record is being edited or inserted (it stays as typed, in its state).
  virtual void dbgPadraoRowExit(TObject* Sender);
  // Applies the command rule (CommandRule) to the data set, then the navigator's.
  virtual void dtsPadraoStateChange(TObject* Sender);
  virtual void sbtIncluirClick(TObject* Sender);
  virtual void sbtAlterarClick(TObject* Sender);
  // Asks "Excl" (Yes/No) and deletes only on Yes.
  virtual void sbtExcluirClick(TObject* Sender);
  virtual void sbtProcurarClick(TObject* Sender);
  // The base prints nothing and refreshes nothing: forms with a report or a server list
  // override these.
  virtual void sbtImprimirClick(TObject* Sender);
  virtual void sbtVerificarClick(TObject* Sender);
  virtual void sbtConfirmarClick(TObject* Sender);
  // Cancels without asking.
  virtual void sbtCancelarClick(TObject* Sender);
  // The page entries: make their page active and run the page-change handling.
  virtual void mnuFolhaDadosClick(TObject* Sender);
  virtual void mnuFormularioClick(TObject* Sender);

 private:
  void bindComponents();
  void bindHandlers();
  // Shows the page by code, then runs the page-change handling (code changes fire nothing).
  void showPage(TTabSheet* page);
};
