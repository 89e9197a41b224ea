/*
 * Shows a model label in a QLabel. designedRect sizes an auto-sized label from its caption and
 * font, and sync uses that same rectangle's width to fit the caption of a fixed one. Widget
 * properties are compared before they are set, which spares needless layout.
 */
#include "qt/label_view.h"

#include <QFontMetrics>
#include <QLabel>

#include "qt/qt_look.h"
#include "ui/label.h"

LabelView::LabelView(TLabel& label, FormView& form, QWidget* host)
    : ControlView(label, form), m_label(label), m_widget(new QLabel(host)) {
  // Without this QLabel guesses the format, and a caption that looks like markup would be rendered
  // as rich text.
  m_widget->setTextFormat(Qt::PlainText);
}

QWidget* LabelView::widget() const { return m_widget; }

QRect LabelView::designedRect() const {
  QRect r = ControlView::designedRect();
  // A wrapping label keeps its designed size, since its line breaks depend on the width.
  if (!m_label.AutoSize || m_label.WordWrap) return r;
  // An auto-sized label is as large as its caption.
  const QFontMetrics metrics(qtb::toQFont(m_label.Font));
  const QString text = m_label.ShowAccelChar ? qtb::plainCaption(m_label.Caption())
                                             : qtb::toQString(m_label.Caption());
  // The width follows the caption both ways, while the height can grow for a tall font but does
  // not drop below the design.
  r.setWidth(metrics.horizontalAdvance(text) + 1);
  r.setHeight(std::max(r.height(), metrics.height()));
  return r;
}

void LabelView::sync() {
  syncCommon(!m_label.Transparent);
  QString text = m_label.ShowAccelChar ? qtb::plainCaption(m_label.Caption())
                                       : qtb::toQString(m_label.Caption());
  // A label of a fixed width shows what fits of one line; a wrapping one has its own lines.
  if (!m_label.AutoSize && !m_label.WordWrap) text = fittedCaption(text, designedRect().width());
  if (m_widget->text() != text) m_widget->setText(text);
  Qt::Alignment h = Qt::AlignLeft;
  if (m_label.Alignment == taRightJustify) h = Qt::AlignRight;
  else if (m_label.Alignment == taCenter) h = Qt::AlignHCenter;
  Qt::Alignment v = m_label.Layout == tlCenter ? Qt::AlignVCenter
                    : m_label.Layout == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
  if (m_widget->alignment() != (h | v)) m_widget->setAlignment(h | v);
  if (m_widget->wordWrap() != m_label.WordWrap) m_widget->setWordWrap(m_label.WordWrap);
}

bool LabelView::handleInput(QObject* part, QEvent* event) { return clickInput(part, event); }
