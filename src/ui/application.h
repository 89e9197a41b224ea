#pragma once
// TApplication: the program's forms, the main form, exception reporting and the dialog service.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/component.h"
#include "ui/events.h"

class TForm;
class DialogService;

class TApplication : public TComponent {
 public:
  COMPONENT_CLASS(TApplication, TComponent)
  TApplication();
  ~TApplication() override;

  std::string Title = "Impostos";
  std::string HelpFile;
  TForm* MainForm = nullptr;

  // Creates a form owned by the application, runs its AfterConstruction (OnCreate) and makes
  // the first one created the main form.
  template <class T>
  void CreateForm(T*& reference) {
    reference = new T(this);
    formCreated(reference);
  }

  // The dialog service every dialog goes through. The application keeps a headless one until
  // a backend installs its own.
  DialogService& Dialogs() const { return *m_dialogs; }
  void SetDialogService(std::shared_ptr<DialogService> service);

  // Shows an exception escaping a user action: EAbort silently, anything else as an error
  // dialog with its message.
  void HandleException(TObject* Sender, const std::exception& error);
  // The same for the exception being handled (call inside a catch block).
  void HandleCurrentException(TObject* Sender);

  // Shows a form modally. The headless runner returns at once (mrNone) and leaves the form
  // shown, so a script can drive and close it.
  std::function<int(TForm& form)> ModalRunner;

  // Runs one user input: fn inside the exception guard; forms closed with caFree are disposed
  // of when the outermost input has finished.
  void RunInput(TObject* Sender, const std::function<void()>& fn);
  bool InInput() const { return m_inputDepth > 0; }
  // Frees the forms released since the last call (also run at the end of each input).
  void ProcessMessages();
  // Queues a form for disposal.
  void Release(TForm* form);

  // Forms owned by the application in creation order, and the one in front.
  std::vector<TForm*> Forms() const;
  TForm* ActiveForm() const { return m_activeForm; }
  void BringToFront(TForm* form) { m_activeForm = form; }

 private:
  void formCreated(TForm* form);
  friend class TForm;
  void formDestroyed(TForm* form);

  std::shared_ptr<DialogService> m_dialogs;
  std::vector<TForm*> m_released;
  TForm* m_activeForm = nullptr;
  int m_inputDepth = 0;
};

// How many user actions have begun in this process: the count moves as each outermost input
// (RunInput) starts, so that data kept from one action to the next can be looked at again once
// per action.
std::uint64_t UserActionCount();

// The program's application object (created by the host or the script driver, or by
// InitApplication).
extern TApplication* Application;
// Creates Application and Screen when they do not exist yet.
void InitApplication();
// Destroys them (tests start each case afresh).
void DoneApplication();
