/*
 * Shows a panel as a framed widget with its caption painted behind the child controls. sync copies
 * the bevel, border, caption and alignment from the model into PanelWidget, whose paintEvent draws
 * them. clientRect works out from the same model fields the area left for aligned children.
 */
#include "qt/panel_view.h"

#include <QFrame>
#include <QPainter>

#include "qt/qt_look.h"
#include "ui/panel.h"

// The panel's face: the frame and the caption drawn behind the children.
class PanelWidget : public QFrame {
 public:
  using QFrame::QFrame;
  // Plain fields without a setter: whoever changes them must call update(), as PanelView::sync
  // does, or the old caption stays on screen.
  QString caption;
  Qt::Alignment alignment = Qt::AlignCenter;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    if (caption.isEmpty()) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect().adjusted(2, 0, -2, 0), int(alignment), caption);
  }
};

PanelView::PanelView(TPanel& panel, FormView& form, QWidget* host)
    : ControlView(panel, form), m_panel(panel), m_widget(new PanelWidget(host)) {}

QWidget* PanelView::widget() const { return m_widget; }

QRect PanelView::clientRect() const {
  // The platform keeps aligned children inside the bevels and the border width.
  int inset = m_panel.BorderWidth;
  // Each bevel present adds its width. BorderWidth 3, two bevels of width 1 and a single border
  // give an inset of 6, so a 100 by 40 panel leaves 88 by 28.
  if (m_panel.BevelOuter != bvNone) inset += m_panel.BevelWidth;
  if (m_panel.BevelInner != bvNone) inset += m_panel.BevelWidth;
  if (m_panel.BorderStyle == bsSingle) inset += 1;
  return QRect(QPoint(0, 0), m_widget->size()).adjusted(inset, inset, -inset, -inset);
}

void PanelView::sync() {
  syncCommon(true);
  int shape = QFrame::NoFrame;
  if (m_panel.BevelOuter == bvRaised) shape = QFrame::Panel | QFrame::Raised;
  else if (m_panel.BevelOuter == bvLowered) shape = QFrame::Panel | QFrame::Sunken;
  // A single border replaces the bevel's frame shape, although clientRect still counts both in the
  // inset.
  if (m_panel.BorderStyle == bsSingle) shape = QFrame::Box | QFrame::Plain;
  if (m_widget->frameStyle() != shape) m_widget->setFrameStyle(shape);
  const QString caption = qtb::plainCaption(m_panel.Caption());
  Qt::Alignment align = Qt::AlignVCenter | (m_panel.Alignment == taLeftJustify ? Qt::AlignLeft
                                            : m_panel.Alignment == taRightJustify ? Qt::AlignRight
                                                                                   : Qt::AlignHCenter);
  if (m_widget->caption != caption || m_widget->alignment != align) {
    m_widget->caption = caption;
    m_widget->alignment = align;
    m_widget->update();
  }
}

bool PanelView::handleInput(QObject* part, QEvent* event) { return clickInput(part, event); }
