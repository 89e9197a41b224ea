/*
 * Mirrors a button of the model in a QPushButton. sync refreshes the caption whenever it differs,
 * but takes the glyph only on its first run; input goes to the shared click handling.
 */
#include "qt/button_view.h"

#include <QPushButton>

#include "qt/design_picture.h"
#include "qt/qt_look.h"
#include "ui/bit_btn.h"

ButtonView::ButtonView(TButton& button, FormView& form, QWidget* host)
    : ControlView(button, form), m_button(button), m_widget(new QPushButton(host)) {
  m_widget->setFocusPolicy(Qt::ClickFocus);
  m_widget->setAutoDefault(false);
}

QWidget* ButtonView::widget() const { return m_widget; }

void ButtonView::sync() {
  syncCommon(false);
  const QString text = qtb::plainCaption(m_button.Caption());
  if (m_widget->text() != text) m_widget->setText(text);
  if (!m_glyphShown) {
    m_glyphShown = true;
    if (auto* bit = dynamic_cast<TBitBtn*>(&m_button); bit && !bit->Glyph.empty()) {
      const QImage glyph = qtb::decodeDesignPicture(bit->Glyph);
      if (!glyph.isNull()) {
        // The picture is cut into NumGlyphs equal columns and only the first is used: 32 pixels
        // with 2 glyphs give 16. The minimum of 1 prevents a division by zero.
        const int w = glyph.width() / std::max(1, bit->NumGlyphs);
        const QImage first = glyph.copy(0, 0, w, glyph.height());
        m_widget->setIcon(QPixmap::fromImage(qtb::withTransparentColor(first, qtb::cornerColor(first))));
      }
    }
  }
}

bool ButtonView::handleInput(QObject* part, QEvent* event) { return clickInput(part, event); }
