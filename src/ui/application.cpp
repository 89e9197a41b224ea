/*
 * Owns the program's forms, turns exceptions from user actions into dialogs and delays the freeing
 * of closed forms. Input enters through RunInput, which guards the handler and, once the outermost
 * one has ended, lets ProcessMessages delete what Release queued. Form destructors report back
 * through formDestroyed, which clears the pointers kept here.
 */
#include "ui/application.h"

#include <algorithm>
#include <atomic>

#include "base/exceptions.h"
#include "ui/dialog_service.h"
#include "ui/form.h"
#include "ui/headless_dialog_service.h"
#include "ui/screen.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

TApplication::TApplication() : m_dialogs(std::make_shared<HeadlessDialogService>()) {
  // Without a desktop, a modal form simply stays shown for the caller to drive and close.
  ModalRunner = [](TForm&) { return 0; };
}

TApplication::~TApplication() {
  // The forms go while the application is still whole: their destructors report back to it.
  while (ComponentCount() > 0) delete Components().back();
  m_released.clear();
  MainForm = nullptr;
  m_activeForm = nullptr;
}

// A null service is ignored, so m_dialogs always points to an object and Dialogs() can dereference
// it.
void TApplication::SetDialogService(std::shared_ptr<DialogService> service) {
  if (service) m_dialogs = std::move(service);
}

void TApplication::HandleException(TObject*, const std::exception& error) {
  if (dynamic_cast<const EAbort*>(&error)) return;
  MessageRequest request;
  request.type = mtError;
  request.title = Title;
  request.text = error.what();
  request.buttons = {mbOK};
  m_dialogs->Message(request);
}

void TApplication::HandleCurrentException(TObject* Sender) {
  try {
    // Rethrowing recovers the type of the current exception; with none being handled, this
    // statement ends the program through std::terminate.
    throw;
  } catch (const std::exception& error) {
    HandleException(Sender, error);
  } catch (...) {
    HandleException(Sender, Exception("Erro inesperado. Repita a operação; se o erro voltar, "
                                      "avise o suporte."));
  }
}

namespace {

std::atomic<std::uint64_t> userActions{0};

}  // namespace

std::uint64_t UserActionCount() { return userActions.load(); }

void TApplication::RunInput(TObject* Sender, const std::function<void()>& fn) {
  if (m_inputDepth == 0) ++userActions;
  ++m_inputDepth;
  try {
    fn();
  } catch (...) {
    HandleCurrentException(Sender);
  }
  --m_inputDepth;
  // Waiting for depth 0 keeps a released form alive while handlers further up the stack may still
  // be using it.
  if (m_inputDepth == 0) ProcessMessages();
}

void TApplication::ProcessMessages() {
  while (!m_released.empty()) {
    TForm* form = m_released.front();
    // The entry leaves the queue first, since the form's destructor changes the same vector
    // through formDestroyed; the loop then rereads the front and so also takes forms queued
    // meanwhile.
    m_released.erase(m_released.begin());
    delete form;  // its destructor calls formDestroyed
  }
}

void TApplication::Release(TForm* form) {
  if (std::find(m_released.begin(), m_released.end(), form) == m_released.end()) {
    m_released.push_back(form);
  }
}

std::vector<TForm*> TApplication::Forms() const {
  std::vector<TForm*> forms;
  for (TComponent* c : Components()) {
    if (auto* form = dynamic_cast<TForm*>(c)) forms.push_back(form);
  }
  return forms;
}

void TApplication::formCreated(TForm* form) {
  if (!MainForm) MainForm = form;
  form->AfterConstruction();
}

void TApplication::formDestroyed(TForm* form) {
  m_released.erase(std::remove(m_released.begin(), m_released.end(), form), m_released.end());
  if (MainForm == form) MainForm = nullptr;
  if (m_activeForm == form) m_activeForm = nullptr;
}

void InitApplication() {
  if (!Application) Application = new TApplication();
  if (!Screen) Screen = new TScreen();
}

void DoneApplication() {
  // Application stays set while its forms are being destroyed, and Screen outlives them.
  delete Application;
  Application = nullptr;
  delete Screen;
  Screen = nullptr;
}
