// The form's menu by the keyboard: Alt and an accelerator letter open it on screen, and the
// open menu takes its letters and arrows; once it is closed, keys go to the controls again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <algorithm>

#include "test_form.h"
#include "ui/form.h"
#include "ui/menu_item.h"

namespace {

using qttest::TestForm;

// Sends accelerators to an edit of the test form and follows the menu on both sides: openPopup
// runs pending events and returns the QMenu on screen, or null, while the form's OpenMenu tells
// what the model thinks is open. Both must end together, since a menu left open in the model would
// take the keys meant for the controls. Choices are read from the form's event log with happened.
QMenu* openPopup() {
  QApplication::processEvents();
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Looks through the whole log, so an event recorded earlier in the same test also counts.
bool happened(const TestForm& f, const char* event) {
  return std::find(f.events.begin(), f.events.end(), event) != f.events.end();
}

TEST(MenuKeys, AltAndTheLetterOpenTheMenuOnScreenAndItsLettersChoose) {
  TestForm f;
  QWidget* edit = f.widget("edtCodigo");
  QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
  QMenu* popup = openPopup();
  ASSERT_NE(popup, nullptr) << "the open menu is not shown";
  EXPECT_EQ(popup->title(), QStringLiteral("&Arquivo"));
  qttest::saveScreenshot(*popup, QStringLiteral("form_menu_open.png"));
  QTest::keyClick(popup, Qt::Key_M);
  EXPECT_TRUE(happened(f, "click mnuMarcar"));
  EXPECT_EQ(openPopup(), nullptr);
  EXPECT_EQ(f.form().OpenMenu(), nullptr);
}

TEST(MenuKeys, ArrowsAndEnterChooseAndEscapeGivesTheKeysBackToTheControls) {
  TestForm f;
  auto* edit = qobject_cast<QLineEdit*>(f.widget("edtCodigo"));
  QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
  QMenu* popup = openPopup();
  ASSERT_NE(popup, nullptr);
  QTest::keyClick(popup, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(openPopup(), nullptr);
  EXPECT_EQ(f.form().OpenMenu(), nullptr) << "a closed menu would swallow the next keys";
  // The digits go to whichever widget has the focus, not to the edit by name, so this also proves
  // that the focus came back to it.
  QTest::keyClicks(QApplication::focusWidget(), "12");
  EXPECT_EQ(edit->text(), QStringLiteral("12"));

  QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
  popup = openPopup();
  ASSERT_NE(popup, nullptr);
  // Down selects the first entry and Return chooses it, which gives the same click event as the
  // letter M does.
  QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_TRUE(happened(f, "click mnuMarcar"));
  EXPECT_EQ(openPopup(), nullptr);
}

}  // namespace
