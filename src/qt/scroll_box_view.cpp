#include "qt/scroll_box_view.h"

#include <QScrollArea>
#include <QScrollBar>

#include "ui/scroll_box.h"

ScrollBoxView::ScrollBoxView(TScrollBox& box, FormView& form, QWidget* host)
    : ControlView(box, form), m_box(box), m_widget(new QScrollArea(host)), m_inner(new QWidget) {
  m_widget->setWidgetResizable(false);
  m_widget->setWidget(m_inner);
  m_inner->setAutoFillBackground(false);
}

QWidget* ScrollBoxView::widget() const { return m_widget; }

QWidget* ScrollBoxView::hostFor(TControl&) const { return m_inner; }

QRect ScrollBoxView::clientRect() const { return QRect(QPoint(0, 0), m_inner->size()); }

void ScrollBoxView::sync() {
  syncCommon(true);
  const int frame = m_box.BorderStyle == bsSingle ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame;
  if (m_widget->frameStyle() != frame) m_widget->setFrameStyle(frame);
  // The scrolled area spans the children; aligned children follow the visible part.
  QSize extent = m_widget->viewport()->size();
  for (ControlView* child : children()) {
    const TControl& c = child->control();
    if (!c.Visible() || c.Align != alNone) continue;
    extent = extent.expandedTo(QSize(c.Left + c.Width, c.Top + c.Height));
  }
  if (m_inner->size() != extent) m_inner->resize(extent);
  if (m_widget->horizontalScrollBar()->value() != m_box.HorzScrollPosition) {
    m_widget->horizontalScrollBar()->setValue(m_box.HorzScrollPosition);
  }
  if (m_widget->verticalScrollBar()->value() != m_box.VertScrollPosition) {
    m_widget->verticalScrollBar()->setValue(m_box.VertScrollPosition);
  }
}
