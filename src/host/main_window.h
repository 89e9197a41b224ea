#pragma once
// MainWindow: the suite's main window: an MDI area for the forms, the menu and tool bar entries
// that call the module's entry points, and a status bar.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "host/host_places.h"

class FormView;
class QAction;
class QMdiArea;
class QtBackend;

class MainWindow : public QMainWindow {
 public:
  using EntryPoint = void (*)();
  // AbreImposto(cdImposto, pagina).
  using OpenTaxEntry = void (*)(const char*, const char*);

  explicit MainWindow(QtBackend& backend);

  // The module's entry points (nullptr: not available; the entries are disabled).
  void setEntryPoints(EntryPoint criaImposto, EntryPoint criaListImposto);
  // Runs an entry point as the user's command: errors are shown, the cursor comes back.
  void callEntry(EntryPoint entry);
  void openRegister();
  void openTaxList();
  // The module's AbreImposto (nullptr: the consistency window is disabled).
  void setOpenTaxEntry(OpenTaxEntry abreImposto);
  // Opens the window of the consistency check with the server's findings.
  void openConsistency();
  // Opens the register on a tax and page as the user's command.
  void openTaxAt(const std::string& cdImposto, const std::string& pagina);
  QAction* consistencyAction() const { return m_consistency; }

  QMdiArea* mdiArea() const { return m_mdi; }
  QAction* registerAction() const { return m_register; }
  QAction* taxListAction() const { return m_taxList; }
  // Frames a form's view as an MDI child sized to the view (the backend's window placer).
  QWidget* placeForm(FormView& view);
  void showHelpTopic(int topic);
  // From now on the window keeps its geometry and its forms' positions there between starts.
  // Returns whether a saved geometry was restored.
  bool rememberPlaces(std::unique_ptr<HostPlaces> places);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The status bar says "Pronto" whenever no other message is shown.
  void keepIdleMessage();

  QtBackend& m_backend;
  QMdiArea* m_mdi;
  QAction* m_register;
  QAction* m_taxList;
  EntryPoint m_criaImposto = nullptr;
  EntryPoint m_criaListImposto = nullptr;
  QAction* m_consistency = nullptr;
  OpenTaxEntry m_abreImposto = nullptr;
  std::unique_ptr<HostPlaces> m_places;
};
