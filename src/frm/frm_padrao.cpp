/*
 * Wires the standard record form: the constructor loads the designs, binds the components and then
 * attaches the handlers, which depend on the bound pointers. A click on a command's button or menu
 * entry runs one virtual handler that acts on the data set of dtsPadrao. The resulting state
 * change comes back through dtsPadraoStateChange, which applies CommandRule to the buttons and
 * menu entries. The navigator is refreshed separately by AtualizaNavegador after commands, page
 * changes and state changes, because a derived form may let it depend on more than the data set's
 * state.
 */
#include "frm/frm_padrao.h"

#include "base/design_loader.h"
#include "base/exceptions.h"
#include "brv/consiste.h"
#include "brv/procura.h"
#include "dataset/data_set.h"
#include "frm/design_root.h"
#include "frm/frm_classes.h"
#include "frm/frm_designs.h"
#include "ui/dialog_service.h"

TfrmPadrao::TfrmPadrao(TComponent* owner, const std::vector<std::string_view>& designs)
    : TForm(owner) {
  RegisterFrmClasses();
  // Holds the rewritten derived designs while LoadDesign reads them through views; it must not go
  // out of scope earlier.
  std::vector<std::string> derived;
  LoadDesign(*this, BaseAndDerivedDesigns(FrmPadraoDesign(), designs, "TfrmPadrao", derived));
  bindComponents();
  bindHandlers();
}

TfrmPadrao::~TfrmPadrao() = default;

void TfrmPadrao::bindComponents() {
  panMenu = BindComponent<TPanel>(*this, "panMenu");
  sbtIncluir = BindComponent<TButtonFlat>(*this, "sbtIncluir");
  sbtAlterar = BindComponent<TButtonFlat>(*this, "sbtAlterar");
  sbtExcluir = BindComponent<TButtonFlat>(*this, "sbtExcluir");
  sbtProcurar = BindComponent<TButtonFlat>(*this, "sbtProcurar");
  sbtImprimir = BindComponent<TButtonFlat>(*this, "sbtImprimir");
  sbtVerificar = BindComponent<TButtonFlat>(*this, "sbtVerificar");
  sbtConfirmar = BindComponent<TButtonFlat>(*this, "sbtConfirmar");
  sbtCancelar = BindComponent<TButtonFlat>(*this, "sbtCancelar");
  lblCodTela = BindComponent<TLabel>(*this, "lblCodTela");
  pgcPadrao = BindComponent<TCustomPageControl98>(*this, "pgcPadrao");
  tshFolhaDados = BindComponent<TTabSheet>(*this, "tshFolhaDados");
  dbgPadrao = BindComponent<TDBGrid>(*this, "dbgPadrao");
  tshFormulario = BindComponent<TTabSheet>(*this, "tshFormulario");
  scbFormulario = BindComponent<TScrollBox>(*this, "scbFormulario");
  panNavegador = BindComponent<TPanel>(*this, "panNavegador");
  dbtNome = BindComponent<TDBText>(*this, "dbtNome");
  dbnPadrao = BindComponent<TDBNavigator>(*this, "dbnPadrao");
  mnuPrincipal = BindComponent<TMainMenu>(*this, "mnuPrincipal");
  mnuOperacao = BindComponent<TMenuItem>(*this, "mnuOperacao");
  mnuIncluir = BindComponent<TMenuItem>(*this, "mnuIncluir");
  mnuAlterar = BindComponent<TMenuItem>(*this, "mnuAlterar");
  mnuExcluir = BindComponent<TMenuItem>(*this, "mnuExcluir");
  mnuProcurar = BindComponent<TMenuItem>(*this, "mnuProcurar");
  mnuImprimir = BindComponent<TMenuItem>(*this, "mnuImprimir");
  mnuVerificar = BindComponent<TMenuItem>(*this, "mnuVerificar");
  mnuConfirmar = BindComponent<TMenuItem>(*this, "mnuConfirmar");
  mnuCancelar = BindComponent<TMenuItem>(*this, "mnuCancelar");
  mnuFolhaDados = BindComponent<TMenuItem>(*this, "mnuFolhaDados");
  mnuFormulario = BindComponent<TMenuItem>(*this, "mnuFormulario");
  dtsPadrao = BindComponent<TDataSource>(*this, "dtsPadrao");
  msgPadrao = BindComponent<TMessages>(*this, "msgPadrao");
  msgMensagensPadroes = BindComponent<TMessages>(*this, "msgMensagensPadroes");
}

// The lambdas call virtual methods when the event fires, not now, so a derived form's overrides
// run even though the binding is done in the base constructor.
void TfrmPadrao::bindHandlers() {
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  pgcPadrao->OnChange = [this](TObject* s) { pgcPadraoChange(s); };
  dtsPadrao->OnStateChange = [this](TObject* s) { dtsPadraoStateChange(s); };
  dbgPadrao->OnRowExit = [this](TObject* s) { dbgPadraoRowExit(s); };

  using Handler = void (TfrmPadrao::*)(TObject*);
  // A pointer to a virtual member function still dispatches virtually, so this table of base
  // methods reaches the overrides.
  const std::pair<Command, Handler> commands[] = {
      {Command::Incluir, &TfrmPadrao::sbtIncluirClick},
      {Command::Alterar, &TfrmPadrao::sbtAlterarClick},
      {Command::Excluir, &TfrmPadrao::sbtExcluirClick},
      {Command::Procurar, &TfrmPadrao::sbtProcurarClick},
      {Command::Imprimir, &TfrmPadrao::sbtImprimirClick},
      {Command::Verificar, &TfrmPadrao::sbtVerificarClick},
      {Command::Confirmar, &TfrmPadrao::sbtConfirmarClick},
      {Command::Cancelar, &TfrmPadrao::sbtCancelarClick},
  };
  // The button and the menu entry of a command run the same (virtual) handler. Whatever the
  // command did to the data sets, and however it ended, the navigator then follows.
  for (const auto& [command, handler] : commands) {
    // The handler is copied into the lambda because the table is local and gone by the time of a
    // click.
    auto run = [this, handler = handler](TObject* s) {
      try {
        (this->*handler)(s);
      } catch (...) {
        // A failed Post, for example, can leave the record in edit state; the navigator is set to
        // match before the error goes on to the caller.
        AtualizaNavegador();
        throw;
      }
      AtualizaNavegador();
    };
    CommandButton(command)->OnClick = run;
    CommandMenu(command)->OnClick = run;
  }
  mnuFolhaDados->OnClick = [this](TObject* s) { mnuFolhaDadosClick(s); };
  mnuFormulario->OnClick = [this](TObject* s) { mnuFormularioClick(s); };
}

// Each enumerator has its case, so nullptr is left for values outside the enum. Callers use the
// result untested: a new command needs a case here and in CommandButton.
TMenuItem* TfrmPadrao::CommandMenu(Command command) const {
  switch (command) {
    case Command::Incluir: return mnuIncluir;
    case Command::Alterar: return mnuAlterar;
    case Command::Excluir: return mnuExcluir;
    case Command::Procurar: return mnuProcurar;
    case Command::Imprimir: return mnuImprimir;
    case Command::Verificar: return mnuVerificar;
    case Command::Confirmar: return mnuConfirmar;
    case Command::Cancelar: return mnuCancelar;
  }
  return nullptr;
}

TButtonFlat* TfrmPadrao::CommandButton(Command command) const {
  switch (command) {
    case Command::Incluir: return sbtIncluir;
    case Command::Alterar: return sbtAlterar;
    case Command::Excluir: return sbtExcluir;
    case Command::Procurar: return sbtProcurar;
    case Command::Imprimir: return sbtImprimir;
    case Command::Verificar: return sbtVerificar;
    case Command::Confirmar: return sbtConfirmar;
    case Command::Cancelar: return sbtCancelar;
  }
  return nullptr;
}

// Setting both together is what lets CommandEnabled read the menu entry alone.
void TfrmPadrao::SetCommandEnabled(Command command, bool enabled) {
  CommandMenu(command)->SetEnabled(enabled);
  CommandButton(command)->SetEnabled(enabled);
}

void TfrmPadrao::AplicaComandos(const CommandStates& states, bool includeVerificar) {
  // Pairs each command with its flag in CommandStates; a flag added there has no effect until it
  // gets a row here.
  const std::pair<Command, bool CommandStates::*> rule[] = {
      {Command::Incluir, &CommandStates::Incluir},     {Command::Alterar, &CommandStates::Alterar},
      {Command::Excluir, &CommandStates::Excluir},     {Command::Procurar, &CommandStates::Procurar},
      {Command::Imprimir, &CommandStates::Imprimir},   {Command::Verificar, &CommandStates::Verificar},
      {Command::Confirmar, &CommandStates::Confirmar}, {Command::Cancelar, &CommandStates::Cancelar},
  };
  for (const auto& [command, enabled] : rule) {
    // Skipping leaves both the button and the menu entry of Verificar at their previous state.
    if (command == Command::Verificar && !includeVerificar) continue;
    SetCommandEnabled(command, states.*enabled);
  }
}

bool TfrmPadrao::CommandEnabled(Command command) const {
  return CommandMenu(command)->Enabled();
}

// Read from the data source on each call, so linking dtsPadrao to another data set redirects the
// commands. The result can be null, and the handlers here test for it.
TDataSet* TfrmPadrao::DataSetPadrao() const { return dtsPadrao->DataSet(); }

bool TfrmPadrao::NavegadorLivre() const {
  const TDataSet* dataSet = DataSetPadrao();
  // Without a data set there is no unsaved record to protect, so the navigator counts as free.
  return !dataSet || !IsEditState(dataSet->State());
}

void TfrmPadrao::AtualizaNavegador() { dbnPadrao->SetEnabled(NavegadorLivre()); }

void TfrmPadrao::showPage(TTabSheet* page) {
  // Choosing the page already shown does nothing, so overrides of pgcPadraoChange see real changes
  // only.
  if (pgcPadrao->ActivePage() == page) return;
  pgcPadrao->SetActivePage(page);
  pgcPadraoChange(this);
}

void TfrmPadrao::FormCreate(TObject*) {
  // Sets the page directly instead of through showPage, which would return early if the design
  // already had the list page active and so skip the page-change handling.
  pgcPadrao->SetActivePage(tshFolhaDados);
  pgcPadraoChange(this);
  // Run by hand so that the commands match the data set from the start, without waiting for its
  // next state change.
  dtsPadraoStateChange(this);
}

void TfrmPadrao::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TfrmPadrao::FormKeyDown(TObject*, WORD&, TShiftState) {
  // The commands' short-cuts are the menu's; the base has no key of its own.
}

void TfrmPadrao::pgcPadraoChange(TObject*) {
  // Each entry is compared on its own, so when a derived form's extra page is active both marks
  // are off.
  mnuFolhaDados->SetChecked(pgcPadrao->ActivePage() == tshFolhaDados);
  mnuFormulario->SetChecked(pgcPadrao->ActivePage() == tshFormulario);
  AtualizaNavegador();
}

void TfrmPadrao::dbgPadraoRowExit(TObject*) {
  const TDataSet* dataSet = DataSetPadrao();
  // Outside edit and insert, or with no data set, the row change goes ahead without a message.
  if (dataSet && IsEditState(dataSet->State())) MensErro(msgMensagensPadroes->Msg("Mover"), true);
}

void TfrmPadrao::dtsPadraoStateChange(TObject*) {
  const TDataSet* dataSet = DataSetPadrao();
  // No data set is treated as a closed, empty one, which turns every command off. Alterar gets no
  // extra condition here, as the rule's default allows it; a form with its own condition overrides
  // this handler.
  AplicaComandos(dataSet ? CommandRule(dataSet->State(), dataSet->IsEmpty())
                         : CommandRule(TDataSetState::dsInactive, true));
  AtualizaNavegador();
}

void TfrmPadrao::sbtIncluirClick(TObject*) {
  if (TDataSet* dataSet = DataSetPadrao()) dataSet->Insert();
}

void TfrmPadrao::sbtAlterarClick(TObject*) {
  if (TDataSet* dataSet = DataSetPadrao()) dataSet->Edit();
}

void TfrmPadrao::sbtExcluirClick(TObject*) {
  TDataSet* dataSet = DataSetPadrao();
  // Tested again although the rule disables the command, since code can call the handler directly;
  // nothing is asked when there is nothing to delete.
  if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return;
  // Any answer other than Yes, including closing the box, keeps the record.
  if (msgMensagensPadroes->ShowMsg("Excl", mtConfirmation, {mbYes, mbNo}, 0) != mrYes) return;
  dataSet->Delete();
}

void TfrmPadrao::sbtProcurarClick(TObject*) {
  if (TDataSet* dataSet = DataSetPadrao()) Procura(*dataSet);
}

// Empty but bound to its button and menu entry, so an override is reached from both without
// further wiring.
void TfrmPadrao::sbtImprimirClick(TObject*) {}

void TfrmPadrao::sbtVerificarClick(TObject*) {}

// If Post raises, the error passes through the wrapper set in bindHandlers, which still refreshes
// the navigator.
void TfrmPadrao::sbtConfirmarClick(TObject*) {
  if (TDataSet* dataSet = DataSetPadrao()) dataSet->Post();
}

void TfrmPadrao::sbtCancelarClick(TObject*) {
  if (TDataSet* dataSet = DataSetPadrao()) dataSet->Cancel();
}

// Going through showPage keeps the menu marks and the navigator in step with the page.
void TfrmPadrao::mnuFolhaDadosClick(TObject*) { showPage(tshFolhaDados); }

void TfrmPadrao::mnuFormularioClick(TObject*) { showPage(tshFormulario); }
