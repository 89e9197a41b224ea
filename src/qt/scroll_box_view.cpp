/*
 * Keeps a scroll area and the model's two scroll positions in step, in both directions. Bar
 * movements are written to the model, while sync writes the model's positions to the bars with
 * m_syncing raised so that the signals it causes are not written back. The children live on an
 * inner widget, whose size sync derives from their bounds.
 */
#include "qt/scroll_box_view.h"

#include <QScrollArea>
#include <QScrollBar>

#include "base/scope_exit.h"
#include "ui/scroll_box.h"

ScrollBoxView::ScrollBoxView(TScrollBox& box, FormView& form, QWidget* host)
    : ControlView(box, form), m_box(box), m_widget(new QScrollArea(host)), m_inner(new QWidget) {
  m_widget->setWidgetResizable(false);
  // The scroll area takes ownership of the inner widget, which was created without a parent.
  m_widget->setWidget(m_inner);
  m_inner->setAutoFillBackground(false);
  followBars();
}

void ScrollBoxView::followBars() {
  QObject::connect(m_widget->horizontalScrollBar(), &QScrollBar::valueChanged, m_widget, [this](int value) {
    if (!m_syncing) m_box.HorzScrollPosition = value;
  });
  QObject::connect(m_widget->verticalScrollBar(), &QScrollBar::valueChanged, m_widget, [this](int value) {
    if (!m_syncing) m_box.VertScrollPosition = value;
  });
}

void ScrollBoxView::showWidget(QWidget* inner) {
  // A margin, so that a focus frame drawn around the control shows too.
  constexpr int kMargin = 6;
  if (inner && m_inner->isAncestorOf(inner)) m_widget->ensureWidgetVisible(inner, kMargin, kMargin);
}

QWidget* ScrollBoxView::widget() const { return m_widget; }

QWidget* ScrollBoxView::hostFor(TControl&) const { return m_inner; }

QRect ScrollBoxView::clientRect() const { return QRect(QPoint(0, 0), m_inner->size()); }

void ScrollBoxView::sync() {
  // Raised before anything else, since a change of frame or size can also move the bars; the
  // rollback restores it on leaving.
  const ValueRollback syncing(m_syncing, true);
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
  // The bars take their ranges from the inner widget's size and clamp values to them, so the
  // resize has to come first.
  if (m_widget->horizontalScrollBar()->value() != m_box.HorzScrollPosition) {
    m_widget->horizontalScrollBar()->setValue(m_box.HorzScrollPosition);
  }
  if (m_widget->verticalScrollBar()->value() != m_box.VertScrollPosition) {
    m_widget->verticalScrollBar()->setValue(m_box.VertScrollPosition);
  }
}
