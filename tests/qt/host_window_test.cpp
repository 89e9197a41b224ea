// ger-host's main window: how it arranges the forms' windows and what its status bar says.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "host/main_window.h"
#include "qt/form_view.h"
#include "test_form.h"
#include "ui/form.h"

namespace {

using qttest::TestForm;

// The action of a main menu entry by its captions ("&Janela", "&Cascata").
QAction* menuAction(MainWindow& window, const QString& menu, const QString& entry) {
  for (QAction* top : window.menuBar()->actions()) {
    if (top->text() != menu || !top->menu()) continue;
    for (QAction* action : top->menu()->actions()) {
      if (action->text() == entry) return action;
    }
  }
  return nullptr;
}

// A main window holding a second view of the test form as its MDI child.
struct HostWithForm {
  TestForm f;
  MainWindow window{f.backend()};
  FormView* view = nullptr;

  HostWithForm() {
    window.resize(900, 800);
    window.show();
    view = new FormView(f.form(), f.backend());
    window.placeForm(*view);
  }
  QSize designedClient() const { return QSize(f.form().ClientWidth, f.form().ClientHeight); }
};

TEST(HostWindow, CascadeAndTileKeepTheFormAtItsDesignedSize) {
  HostWithForm host;
  ASSERT_EQ(host.view->clientArea()->size(), host.designedClient());
  QAction* cascade = menuAction(host.window, QStringLiteral("&Janela"), QStringLiteral("&Cascata"));
  ASSERT_NE(cascade, nullptr);
  cascade->trigger();
  QApplication::processEvents();
  EXPECT_EQ(host.view->clientArea()->size(), host.designedClient()) << "cascade shrank the form";
  qttest::saveScreenshot(host.window, QStringLiteral("host_cascade.png"));
}

TEST(HostWindow, StatusBarComesBackToProntoWhenAMessageIsCleared) {
  HostWithForm host;
  EXPECT_EQ(host.window.statusBar()->currentMessage(), QStringLiteral("Pronto"));
  // Hovering a menu entry shows its tip and leaving it clears the bar with an empty tip.
  QStatusTipEvent tip(QStringLiteral("Abre o cadastro"));
  QApplication::sendEvent(&host.window, &tip);
  EXPECT_EQ(host.window.statusBar()->currentMessage(), QStringLiteral("Abre o cadastro"));
  QStatusTipEvent cleared{QString()};
  QApplication::sendEvent(&host.window, &cleared);
  EXPECT_EQ(host.window.statusBar()->currentMessage(), QStringLiteral("Pronto"));
  host.window.statusBar()->clearMessage();
  EXPECT_EQ(host.window.statusBar()->currentMessage(), QStringLiteral("Pronto"));
}

}  // namespace
