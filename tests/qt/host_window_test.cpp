// ger-host's main window: how it arranges the forms' windows and what its status bar says.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/host_icons.h"
#include "host/host_places.h"
#include "host/main_window.h"
#include "qt/control_view.h"
#include "qt/form_view.h"
#include "support/temp_dir.h"
#include "test_form.h"
#include "ui/form.h"

namespace {

using qttest::TestForm;

// The action of a main menu entry by its captions ("&Janela", "&Cascata").
QAction* menuAction(MainWindow& window, const QString& menu, const QString& entry) {
  for (QAction* top : window.menuBar()->actions()) {
    // Captions are compared with their ampersands, and a top entry that has no submenu is passed
    // over before its menu is used.
    if (top->text() != menu || !top->menu()) continue;
    for (QAction* action : top->menu()->actions()) {
      if (action->text() == entry) return action;
    }
  }
  return nullptr;
}

// A main window holding a second view of the test form as its MDI child; with remember, the
// window keeps its places in the settings file.
struct HostWithForm {
  TestForm f;
  // The window is built from f's backend, so f has to be declared above it. Destruction runs the
  // other way: the window goes first, while the form and backend still exist.
  MainWindow window{f.backend()};
  FormView* view = nullptr;
  QWidget* frame = nullptr;
  bool restored = false;

  explicit HostWithForm(bool remember = false) {
    window.resize(900, 800);
    // This comes after the default resize and before show and placeForm, so saved places replace
    // 900x800 and are known when the form gets its position. The result tells whether anything was
    // restored.
    if (remember) restored = window.rememberPlaces(std::make_unique<HostPlaces>());
    window.show();
    view = new FormView(f.form(), f.backend());
    frame = window.placeForm(*view);
  }
  // Taken from the form's model rather than from a widget, so it stays a fixed yardstick whatever
  // the layout does to the view.
  QSize designedClient() const { return QSize(f.form().ClientWidth, f.form().ClientHeight); }
};

TEST(HostWindow, CascadeAndTileKeepTheFormAtItsDesignedSize) {
  HostWithForm host;
  // Checked before cascading as well, so that a later mismatch can only come from the cascade.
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
  // sendEvent delivers at once, so the bar can be read on the next line without running the event
  // loop.
  QApplication::sendEvent(&host.window, &tip);
  EXPECT_EQ(host.window.statusBar()->currentMessage(), QStringLiteral("Abre o cadastro"));
  QStatusTipEvent cleared{QString()};
  QApplication::sendEvent(&host.window, &cleared);
  EXPECT_EQ(host.window.statusBar()->currentMessage(), QStringLiteral("Pronto"));
  // Clearing the bar directly is a second way to empty it, without a tip event; it has to end at
  // the same text.
  host.window.statusBar()->clearMessage();
  EXPECT_EQ(host.window.statusBar()->currentMessage(), QStringLiteral("Pronto"));
}

// Sets an environment variable (or removes it) for as long as it lives.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so the name must outlive the object, as a string literal
  // does.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name) {
    // The old value is copied because a later setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) m_old = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty m_old means the variable did not exist, so it is removed again instead of being set
    // to an empty string.
    if (m_old) setenv(m_name, m_old->c_str(), 1);
    else unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(HostWindow, RemembersItsGeometryAndTheFormsPositionBetweenStarts) {
  ger::test::TempDir config;
  ScopedEnv xdg("XDG_CONFIG_HOME", config.path().string());
  // With this variable removed, the path checked below follows from XDG_CONFIG_HOME alone,
  // whatever the calling shell had set.
  ScopedEnv file("IMPOSTOS_CONFIG", std::nullopt);
  const std::filesystem::path ini = config.path() / "impostos" / "ger-host.ini";
  EXPECT_EQ(hostPlacesPath(), ini) << "beside impostos.conf";
  {
    // The inner block destroys the first window and its form before the second are built, so the
    // ini file is the only link between the two starts.
    HostWithForm first(true);
    EXPECT_FALSE(first.restored) << "nothing saved yet";
    first.window.resize(700, 650);
    // The two coordinates differ from each other and so do width and height, so values saved or
    // read in swapped order would be noticed.
    first.frame->move(37, 41);
    EXPECT_TRUE(first.window.close());
  }
  EXPECT_TRUE(std::filesystem::exists(ini));
  HostWithForm second(true);
  EXPECT_TRUE(second.restored);
  EXPECT_EQ(second.window.size(), QSize(700, 650));
  EXPECT_EQ(second.frame->pos(), QPoint(37, 41));
  // Restoring the position must leave the form's client area at its designed size.
  EXPECT_EQ(second.view->clientArea()->size(), second.designedClient());
}

// An icon as the 32-pixel image a title bar shows.
QImage iconImage(const QIcon& icon) { return icon.pixmap(32, 32).toImage(); }

int opaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    // A pixel counts as soon as its alpha is above 0, so half-transparent edge pixels are
    // included.
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  }
  return count;
}

TEST(HostWindow, TheApplicationAndTheRegisterHaveIconsOfTheirOwn) {
  HostWithForm host;
  const QImage application = iconImage(host.window.windowIcon());
  // More than half of the icon must be painted: over 512 of its 1024 pixels.
  EXPECT_GT(opaquePixels(application), 32 * 32 / 2) << "the main window has a visible icon";
  EXPECT_EQ(iconImage(host.frame->windowIcon()), application) << "a form without an icon of its own";
  const QImage tax = iconImage(formIcon(QStringLiteral("frmImposto")));
  EXPECT_GT(opaquePixels(tax), 32 * 32 / 2);
  EXPECT_NE(tax, application);
  QApplication::processEvents();
  qttest::saveScreenshot(host.window, QStringLiteral("host_icons.png"));
}

TEST(HostWindow, HostAcceleratorsWorkInAFormThatDoesNotUseTheirLetter) {
  HostWithForm host;
  QWidget* edit = host.view->viewOf(&host.f.component<TControl>("edtCodigo"))->widget();
  host.window.activateWindow();
  QApplication::processEvents();
  // Activation is only a request to the platform, so it is confirmed before any key is sent; the
  // accelerators depend on an active window.
  ASSERT_EQ(QApplication::activeWindow(), &host.window);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_J, Qt::AltModifier);
  QApplication::processEvents();
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr) << "Alt+J did not open the host's menu";
  EXPECT_EQ(popup->title(), QStringLiteral("&Janela"));
  // The popup has to be gone before the next key, or activePopupWidget could still report this
  // menu and hide a failure of Alt+A.
  popup->close();
  QApplication::processEvents();

  // The form's own letter stays the form's.
  QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
  QApplication::processEvents();
  popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->title(), QStringLiteral("&Arquivo"));
  popup->close();
}

}  // namespace
