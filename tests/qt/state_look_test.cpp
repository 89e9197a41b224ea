// What the user sees of a control's state: disabled controls grey their text out and keep the
// background the design gave them.

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include "qt/qt_look.h"
#include "test_form.h"
#include "ui/combo_box.h"
#include "ui/control.h"
#include "ui/graphics.h"

namespace {

using qttest::TestForm;

// How many pixels of the widget are drawn in (or near) a colour.
int pixelsNear(QWidget& widget, const QColor& color) {
  const QImage image = widget.grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40 &&
          std::abs(c.blue() - color.blue()) < 40) {
        ++count;
      }
    }
  }
  return count;
}

TEST(StateLook, DisabledControlsShowGreyTextOnTheirOwnBackground) {
  const char* names[] = {"sbtAlterar", "lblCodigo", "edtCodigo", "chbAtivo", "rbtSim", "cbbTipo", "rdgModo", "pgcTeste"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    TestForm f;
    auto& control = f.component<TControl>(name);
    control.Color = clBtnFace;
    f.component<TComboBox>("cbbTipo").SetItemIndex(0);  // a list shows text only once picked
    f.backend().syncAll();
    QWidget* widget = f.widget(name);
    // Of a page control, its tabs (the pages show controls of their own).
    if (auto* pages = qobject_cast<QTabWidget*>(widget)) widget = pages->tabBar();
    const QColor text = qtb::toQColor(control.Font.Color);
    ASSERT_GT(pixelsNear(*widget, text), 0) << "the enabled control shows its text colour";

    control.SetEnabled(false);
    f.backend().syncAll();
    ASSERT_FALSE(widget->isEnabled());
    EXPECT_EQ(pixelsNear(*widget, text), 0) << "no text in the enabled colour once disabled";
    EXPECT_EQ(widget->palette().color(QPalette::Disabled, QPalette::WindowText), qtb::disabledTextColor());
    EXPECT_EQ(widget->palette().color(QPalette::Disabled, QPalette::Base), qtb::toQColor(clBtnFace))
        << "the design's background stays";
  }
}

}  // namespace
