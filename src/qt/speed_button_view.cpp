/*
 * Draws a speed button as a tool button, choosing icon, text or both from what the model supplies.
 * The glyph is decoded on the first sync only, while caption, flatness and checked state are
 * compared and copied on each one.
 */
#include "qt/speed_button_view.h"

#include <QToolButton>

#include "qt/design_picture.h"
#include "qt/qt_look.h"
#include "ui/speed_button.h"

SpeedButtonView::SpeedButtonView(TSpeedButton& button, FormView& form, QWidget* host)
    : ControlView(button, form), m_button(button), m_widget(new QToolButton(host)) {
  m_widget->setFocusPolicy(Qt::NoFocus);
  m_widget->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

QWidget* SpeedButtonView::widget() const { return m_widget; }

void SpeedButtonView::sync() {
  syncCommon(false);
  if (!m_glyphShown) {
    // Set before decoding, so a glyph that yields no image is not decoded again.
    m_glyphShown = true;
    const QImage glyph = qtb::decodeDesignPicture(m_button.Glyph);
    if (!glyph.isNull()) {
      // The glyph holds its pictures side by side and the first is used: 32x16 with NumGlyphs 2
      // gives 16x16. The max keeps a count of 0 from dividing by zero.
      const int w = glyph.width() / std::max(1, m_button.NumGlyphs);
      const QImage first = glyph.copy(0, 0, w, glyph.height());
      m_widget->setIcon(QPixmap::fromImage(qtb::withTransparentColor(first, qtb::cornerColor(first))));
      m_widget->setIconSize(first.size());
    }
  }
  QString text = qtb::plainCaption(m_button.Caption());
  // A lookup button drawn without a glyph or caption still needs a face.
  if (text.isEmpty() && m_widget->icon().isNull()) text = QStringLiteral("...");
  if (m_widget->text() != text) m_widget->setText(text);
  // The missing icon is tested first, so that the "..." face is drawn although the caption is
  // empty.
  const Qt::ToolButtonStyle style =
      m_widget->icon().isNull() ? Qt::ToolButtonTextOnly
      : m_button.Caption().empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon;
  if (m_widget->toolButtonStyle() != style) m_widget->setToolButtonStyle(style);
  if (m_widget->autoRaise() != m_button.Flat) m_widget->setAutoRaise(m_button.Flat);
  const bool checkable = m_button.GroupIndex != 0;
  if (m_widget->isCheckable() != checkable) m_widget->setCheckable(checkable);
  if (checkable && m_widget->isChecked() != m_button.Down()) m_widget->setChecked(m_button.Down());
}

bool SpeedButtonView::handleInput(QObject* part, QEvent* event) { return clickInput(part, event); }
