/*
 * Runs the desktop's main window: menu and toolbar actions call into the loaded module, and
 * placeForm turns form views into MDI child windows. Calls into the module run inside
 * Application->RunInput and are followed by syncAll. The actions that need the module stay
 * disabled until setEntryPoints and setOpenTaxEntry supply its functions. rememberPlaces has to
 * come before a form is placed for that form's position to be restored and recorded.
 */
#include "host/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "host/consistency_window.h"
#include "host/host_icons.h"
#include "qt/form_view.h"
#include "qt/qt_backend.h"
#include "ui/application.h"
#include "ui/screen.h"

MainWindow::MainWindow(QtBackend& backend)
    : m_backend(backend), m_mdi(new QMdiArea(this)), m_register(nullptr), m_taxList(nullptr) {
  setWindowTitle(QStringLiteral("Sistema de Gestão — Fiscal"));
  setObjectName(QStringLiteral("MainWindow"));
  setWindowIcon(applicationIcon());
  setCentralWidget(m_mdi);
  m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_mdi->setBackground(QColor(128, 128, 128));
  QMenu* cadastros = menuBar()->addMenu(QStringLiteral("&Cadastros"));
  m_register = cadastros->addAction(QStringLiteral("&Impostos"));
  QMenu* relatorios = menuBar()->addMenu(QStringLiteral("&Relatórios"));
  m_taxList = relatorios->addAction(QStringLiteral("&Lista de Impostos"));
  m_consistency = relatorios->addAction(QStringLiteral("&Verificar consistência das regras"));
  connect(m_consistency, &QAction::triggered, this, [this] { openConsistency(); });
  m_consistency->setEnabled(false);
  QMenu* janela = menuBar()->addMenu(QStringLiteral("&Janela"));
  janela->addAction(QStringLiteral("&Cascata"), m_mdi, &QMdiArea::cascadeSubWindows);
  janela->addAction(QStringLiteral("&Lado a lado"), m_mdi, &QMdiArea::tileSubWindows);
  QToolBar* tools = addToolBar(QStringLiteral("Principal"));
  tools->setMovable(false);
  tools->addAction(m_register);
  tools->addAction(m_taxList);
  connect(m_register, &QAction::triggered, this, [this] { openRegister(); });
  connect(m_taxList, &QAction::triggered, this, [this] { openTaxList(); });
  // Needs the two actions created above, which it disables until a module is loaded.
  setEntryPoints(nullptr, nullptr);
  keepIdleMessage();
}

void MainWindow::keepIdleMessage() {
  // A menu entry's tip, cleared when the pointer leaves it, would leave the bar blank.
  const QString idle = QStringLiteral("Pronto");
  QStatusBar* bar = statusBar();
  // Showing the idle text raises messageChanged again, but with a non-empty message, so it does
  // not loop.
  connect(bar, &QStatusBar::messageChanged, bar, [bar, idle](const QString& message) {
    if (message.isEmpty()) bar->showMessage(idle);
  });
  bar->showMessage(idle);
}

void MainWindow::setEntryPoints(EntryPoint criaImposto, EntryPoint criaListImposto) {
  m_criaImposto = criaImposto;
  m_criaListImposto = criaListImposto;
  m_register->setEnabled(criaImposto != nullptr);
  m_taxList->setEnabled(criaListImposto != nullptr);
}

void MainWindow::callEntry(EntryPoint entry) {
  if (!entry) return;
  InitApplication();
  bool failed = true;
  Application->RunInput(nullptr, [&] {
    entry();
    // Reached only when entry() returns, so an exception leaves failed true.
    failed = false;
  });
  // The module sets the busy cursor and resets it at the end; a failure in between must not
  // leave the user with an hourglass.
  if (failed && Screen) Screen->SetCursor(crDefault);
  m_backend.syncAll();
}

void MainWindow::openRegister() { callEntry(m_criaImposto); }

void MainWindow::openTaxList() { callEntry(m_criaListImposto); }

void MainWindow::setOpenTaxEntry(OpenTaxEntry abreImposto) {
  m_abreImposto = abreImposto;
  m_consistency->setEnabled(abreImposto != nullptr);
}

void MainWindow::openConsistency() {
  if (!m_abreImposto) return;
  InitApplication();
  DataPacket findings;
  bool fetched = false;
  Application->RunInput(nullptr, [&] {
    // When this raises, fetched stays false and no window opens.
    findings = fetchConsistencyFindings();
    fetched = true;
  });
  m_backend.syncAll();
  if (!fetched) return;
  auto* window = new ConsistencyWindow(
      this, [this](const std::string& code, const std::string& page) { openTaxAt(code, page); });
  // The window is shown without blocking and frees itself when closed; until then the main window
  // owns it as its parent.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->showFindings(findings);
  window->show();
}

void MainWindow::openTaxAt(const std::string& cdImposto, const std::string& pagina) {
  if (!m_abreImposto) return;
  InitApplication();
  Application->RunInput(nullptr, [&] { m_abreImposto(cdImposto.c_str(), pagina.c_str()); });
  if (Screen) Screen->SetCursor(crDefault);
  m_backend.syncAll();
}

QWidget* MainWindow::placeForm(FormView& view) {
  // Read before addSubWindow, which may resize the view. If the frame adds 8 by 30, a form of 795
  // x 691 gets a child window of 803 x 721.
  const QSize designed = view.size();
  QMdiSubWindow* sub = m_mdi->addSubWindow(&view);
  // addSubWindow sets this attribute on the window it makes; left on, closing would delete the
  // child window and the view inside it.
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  sub->setWindowTitle(view.windowTitle());
  sub->setWindowIcon(formIcon(view.objectName()));
  sub->show();
  // The child window's client area is the form's designed size; the frame comes on top.
  sub->resize(designed + (sub->size() - sub->widget()->size()));
  view.fitFrame(*sub);
  if (m_places) {
    // A position saved off the area's left or top would hide the title bar.
    if (auto position = m_places->formPosition(view.objectName())) {
      // A saved (-40, 25) becomes (0, 25).
      sub->move(std::max(position->x(), 0), std::max(position->y(), 0));
    }
    // Installed after the move, so that placing the form is not itself saved as a new position.
    sub->installEventFilter(this);
  }
  return sub;
}

bool MainWindow::rememberPlaces(std::unique_ptr<HostPlaces> places) {
  m_places = std::move(places);
  return m_places->restoreMainWindow(*this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Move && m_places) {
    // A minimized or maximized window's position is not where the user put it, so it is not saved.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(watched); sub && sub->widget() && !sub->isMinimized() && !sub->isMaximized()) {
      m_places->saveFormPosition(sub->widget()->objectName(), sub->pos());
    }
  }
  // The move is only observed; passing it on lets the window handle it as usual.
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showHelpTopic(int topic) {
  statusBar()->showMessage(QStringLiteral("Ajuda: tópico %1").arg(topic));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Quitting closes the forms as their close boxes would: a form that keeps an edit keeps the
  // program running.
  if (!m_backend.closeForms()) {
    event->ignore();
    return;
  }
  if (m_places) m_places->saveMainWindow(*this);
  // main() calls shutDown again after the event loop ends, so it has to bear a second call.
  m_backend.shutDown();
  event->accept();
}
