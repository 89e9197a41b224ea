// Captions wider than the design gave them are cut with an ellipsis and shown whole in the
// tooltip, never clipped in the middle of a letter.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include "qt/form_view.h"
#include "test_form.h"
#include "ui/check_box.h"
#include "ui/form.h"
#include "ui/label.h"

namespace {

using qttest::TestForm;

// A caption that fits, one that does not, and the short one again run through the same widget, so
// the last step also shows that nothing of the cut state lingers.
TEST(CaptionFit, ACheckBoxCaptionTooWideIsElidedWithTheWholeTextAsTooltip) {
  TestForm f;
  auto& box = f.component<TCheckBox>("chbAtivo");
  auto* widget = qobject_cast<QAbstractButton*>(f.widget("chbAtivo"));
  EXPECT_EQ(widget->text(), QStringLiteral("Ativo")) << "a caption that fits is shown whole";
  EXPECT_TRUE(widget->toolTip().isEmpty());

  const QString whole = QStringLiteral("Programa de Integração Social e Formação do Servidor Público");
  box.SetCaption(whole.toStdString());
  f.backend().syncAll();
  EXPECT_NE(widget->text(), whole);
  // U+2026 is the single ellipsis character, so three typed dots would not pass.
  EXPECT_TRUE(widget->text().endsWith(QChar(0x2026))) << widget->text().toStdString();
  EXPECT_EQ(widget->toolTip(), whole);
  // The limit comes from the model's width: 16 pixels of it are left for the box and the rest
  // bounds the text.
  EXPECT_LE(widget->fontMetrics().horizontalAdvance(widget->text()), box.Width - 16)
      << "the shown text fits beside the box";
  qttest::saveScreenshot(f.view(), QStringLiteral("caption_elided.png"));

  box.SetCaption("Ativo");
  f.backend().syncAll();
  EXPECT_EQ(widget->text(), QStringLiteral("Ativo"));
  EXPECT_TRUE(widget->toolTip().isEmpty()) << "the tooltip goes with the cut";
}

TEST(CaptionFit, ALabelOfAFixedWidthElidesWhatDoesNotFitAndAnAutoSizedOneGrows) {
  TestForm f;
  auto& label = f.component<TLabel>("lblNome");
  auto* widget = qobject_cast<QLabel*>(f.widget("lblNome"));
  const QString whole = QStringLiteral("Nome completo do imposto como consta na legislação");
  label.SetCaption(whole.toStdString());
  label.AutoSize = true;
  f.backend().syncAll();
  // With AutoSize on, the label grows to its caption, so even this long text is shown uncut.
  EXPECT_EQ(widget->text(), whole);

  // The caption stays as it was; only the width, now fixed at 60, forces the cut, and the tooltip
  // must then carry the whole text.
  label.AutoSize = false;
  label.Width = 60;
  f.backend().syncAll();
  EXPECT_TRUE(widget->text().endsWith(QChar(0x2026))) << widget->text().toStdString();
  EXPECT_LE(widget->fontMetrics().horizontalAdvance(widget->text()), 60);
  EXPECT_EQ(widget->toolTip(), whole);
}

}  // namespace
