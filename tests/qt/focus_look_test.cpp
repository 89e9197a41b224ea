// Where the focus is shows on screen, and only there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <string>

#include "qt/control_view.h"
#include "qt/form_view.h"
#include "test_form.h"
#include "ui/custom_edit.h"
#include "ui/form.h"
#include "ui/win_control.h"

namespace {

using qttest::TestForm;

TEST(FocusLook, OnlyTheFocusedEditShowsItsSelection) {
  TestForm f;
  auto& nome = f.component<TCustomEdit>("dbeNome");
  auto* edit = qobject_cast<QLineEdit*>(f.widget("dbeNome"));
  nome.SetFocus();
  f.backend().syncAll();
  ASSERT_EQ(edit->selectedText(), QStringLiteral("ICMS")) << "focused by code: the whole text selected";

  f.component<TCustomEdit>("edtCodigo").SetFocus();
  f.backend().syncAll();
  EXPECT_FALSE(edit->hasSelectedText()) << "the edit that lost the focus shows no highlight";
  EXPECT_FALSE(edit->hasFocus());
  EXPECT_EQ(QApplication::focusWidget(), f.widget("edtCodigo"));

  // A selection made by code in an edit without the focus stays in the model only.
  nome.SelectAll();
  f.backend().syncAll();
  EXPECT_FALSE(edit->hasSelectedText());

  // Back again, it shows what the model kept.
  nome.SetFocus();
  f.backend().syncAll();
  EXPECT_EQ(edit->selectedText(), QStringLiteral("ICMS"));
}

// A control's own pixels, after the pending paints.
QImage look(QWidget* widget) {
  QApplication::processEvents();
  return widget->grab().toImage();
}

TEST(FocusLook, ListsCheckBoxesAndRadioButtonsShowAFocusFrame) {
  for (const char* name : {"chbAtivo", "rbtSim", "rdgModo", "grdFlags"}) {
    SCOPED_TRACE(name);
    TestForm f;
    auto& control = f.component<TWinControl>(name);
    QWidget* widget = f.controlView(name)->focusTarget();
    f.component<TCustomEdit>("edtCodigo").SetFocus();
    f.backend().syncAll();
    const QImage without = look(widget);
    control.SetFocus();
    f.backend().syncAll();
    ASSERT_TRUE(widget->hasFocus());
    EXPECT_NE(look(widget), without) << "nothing shows that the control has the focus";
    if (std::string(name) == "chbAtivo") qttest::saveScreenshot(f.view(), QStringLiteral("focus_check_box.png"));
  }
}

}  // namespace
