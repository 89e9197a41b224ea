#pragma once
// QtBackend: renders the model's forms with Qt Widgets. It installs the Qt dialog service and the
// modal runner into the application, keeps one window per shown form, turns user input on those
// windows into the model's entry points and, after every input, syncs every window from the model.

#include <QObject>
#include <QPointer>
#include <functional>
#include <unordered_map>
#include <vector>

class FormView;
class QEventLoop;
class QWidget;
class TForm;

class QtBackend : public QObject {
 public:
  // The frame that shows a form's view (an MDI child, a top-level window). It receives the view
  // as its content; returning nullptr lets the backend show the view as a window of its own.
  using WindowPlacer = std::function<QWidget*(FormView& view)>;
  using HelpHandler = std::function<void(int topic)>;

  QtBackend();
  ~QtBackend() override;

  // Makes this backend the application's: dialogs, modal runner, cursor, input routing. Call it
  // after the QApplication exists, and again after something else replaced the dialogs.
  void install();
  // Where non-modal forms are shown (the host's MDI area).
  void setWindowPlacer(WindowPlacer placer) { m_placer = std::move(placer); }
  // Called with the help topic when the user presses the Help key on a form.
  void setHelpHandler(HelpHandler handler) { m_help = std::move(handler); }
  // The widget dialogs are centred on (the host's main window).
  void setDialogParent(QWidget* parent) { m_dialogParent = parent; }
  QWidget* dialogParent() const { return m_dialogParent; }

  // Syncs every form: windows for newly shown forms, none for hidden or freed ones, the state of
  // every widget. Called after each input; call it after code outside an input (an entry point
  // of the module) changed the model.
  void syncAll();
  void afterInput() { syncAll(); }
  // Whether input on that form's window may run now (not while the model shows a dialog, and
  // only on the top modal form while one runs).
  bool acceptsInput(const FormView& view) const;
  void helpRequested(TForm& form);

  // The view of a model form that has a window, or nullptr.
  FormView* viewOf(const TForm* form) const;
  // The frame widget of a form's window, or nullptr.
  QWidget* frameOf(const TForm* form) const;
  // Asks the model to close every form that has a window, as the user's close box would; true
  // when none is left open (a form may refuse, keeping its edit).
  bool closeForms();
  // Closes every window without asking the model (the program is ending).
  void shutDown();

  // Routes events of part to the view's form (FormView calls it for every part it registers).
  void watch(QObject* part, FormView* view);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Window {
    TForm* form = nullptr;
    QPointer<FormView> view;
    QPointer<QWidget> frame;
    int appliedState = -1;
  };
  Window* windowOf(const TForm* form);
  const Window* windowOf(const TForm* form) const;
  void openWindow(TForm& form, bool modal);
  void closeWindow(Window& window);
  void applyWindowState(Window& window);
  int runModal(TForm& form);

  WindowPlacer m_placer;
  HelpHandler m_help;
  QPointer<QWidget> m_dialogParent;
  std::vector<Window> m_windows;
  std::unordered_map<const QObject*, QPointer<FormView>> m_parts;
  std::vector<TForm*> m_modalForms;
  std::vector<QEventLoop*> m_modalLoops;
  TForm* m_lastActive = nullptr;
  bool m_syncing = false;
  bool m_shuttingDown = false;
  bool m_filtering = false;
};
