/*
 * Common behaviour of the views: model state is copied into the widget, children are laid out
 * inside their parent, and mouse input is turned into model clicks. State flows from model to
 * widget in syncCommon, while a click travels the other way through the form's input(). syncCommon
 * and fittedCaption share m_cutCaption, so a shortened caption and a real hint settle by the same
 * rule which of them is the tooltip. placeViews is a free function because it needs nothing but a
 * list of views and a rectangle.
 */
#include "qt/control_view.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "qt/form_view.h"
#include "qt/qt_look.h"
#include "ui/control.h"
#include "ui/user_input.h"

ControlView::ControlView(TControl& control, FormView& form) : m_control(control), m_form(form) {}

ControlView::~ControlView() = default;

QWidget* ControlView::hostFor(TControl&) const { return widget(); }

void ControlView::childAdded(ControlView&) {}

QRect ControlView::clientRect() const { return QRect(QPoint(0, 0), widget()->size()); }

QRect ControlView::designedRect() const {
  return QRect(m_control.Left, m_control.Top, m_control.Width, m_control.Height);
}

// The child is only pointed at, not owned. Its parent is set and it is in the list before
// childAdded runs, so an override can rely on both.
void ControlView::addChild(ControlView* child) {
  child->m_parent = this;
  m_children.push_back(child);
  childAdded(*child);
}

void ControlView::sync() { syncCommon(false); }

// Comparing before setting keeps a sync that changes nothing from causing needless widget updates.
// Visibility is compared through isHidden(), the widget's own flag, because isVisible() is also
// false while an ancestor is hidden.
void ControlView::syncCommon(bool fillBackground, bool syncVisible) {
  QWidget* w = widget();
  const TControl& c = m_control;
  if (w->isEnabled() != c.Enabled()) w->setEnabled(c.Enabled());
  const QFont font = qtb::toQFont(c.Font);
  if (w->font() != font) w->setFont(font);
  qtb::setColors(w, c.Color, c.Font.Color, fillBackground);
  QString tip = c.ShowHint ? qtb::toQString(c.Hint) : QString();
  if (tip.isEmpty()) tip = m_cutCaption;
  if (w->toolTip() != tip) w->setToolTip(tip);
  // Visibility last: showing a widget after its state is set avoids a repaint of stale state.
  if (syncVisible && w->isHidden() == c.Visible()) w->setVisible(c.Visible());
}

QString ControlView::fittedCaption(const QString& caption, int room) {
  QWidget* w = widget();
  const QString shown = w->fontMetrics().elidedText(caption, Qt::ElideRight, std::max(0, room));
  const QString cut = shown == caption ? QString() : caption;
  // The tooltip is updated here as well, since one set by an earlier syncCommon would still show
  // the previous caption. A hint that is shown and not empty keeps its place.
  if (cut != m_cutCaption) {
    m_cutCaption = cut;
    const TControl& c = m_control;
    if (!c.ShowHint || c.Hint.empty()) w->setToolTip(cut);
  }
  return shown;
}

void ControlView::placeChildren() {
  if (!m_children.empty()) placeViews(m_children, clientRect());
}

void placeViews(const std::vector<ControlView*>& views, QRect free) {
  // Aligned children take their strips in the platform's order; within one kind the design's
  // position decides.
  auto aligned = [&](TAlign align) {
    std::vector<ControlView*> list;
    for (ControlView* v : views) {
      // An invisible aligned view takes no strip, so the others close the gap.
      if (v->control().Align == align && v->control().Visible()) list.push_back(v);
    }
    // Bottom and right sort in descending order because their strips are handed out from the outer
    // edge inwards. Equal positions keep the order of the list.
    std::stable_sort(list.begin(), list.end(), [&](ControlView* a, ControlView* b) {
      const TControl& ca = a->control();
      const TControl& cb = b->control();
      switch (align) {
        case alTop: return ca.Top < cb.Top;
        case alBottom: return ca.Top > cb.Top;
        case alLeft: return ca.Left < cb.Left;
        case alRight: return ca.Left > cb.Left;
        default: return false;
      }
    });
    return list;
  };
  auto place = [](ControlView* v, const QRect& r) {
    if (v->widget()->geometry() != r) v->widget()->setGeometry(r);
  };
  for (ControlView* v : aligned(alTop)) {
    // Once the free height is used up the strip gets height 0 rather than reaching outside the
    // parent.
    const int h = std::min(v->control().Height, std::max(0, free.height()));
    place(v, QRect(free.left(), free.top(), free.width(), h));
    free.setTop(free.top() + h);
  }
  // QRect::bottom() is the last row inside, hence the + 1. With free rows 20 to 99 and a Height of
  // 30, the strip starts at 99 + 1 - 30 = 70 and free then ends at 69.
  for (ControlView* v : aligned(alBottom)) {
    const int h = std::min(v->control().Height, std::max(0, free.height()));
    place(v, QRect(free.left(), free.bottom() + 1 - h, free.width(), h));
    free.setBottom(free.bottom() - h);
  }
  for (ControlView* v : aligned(alLeft)) {
    const int w = std::min(v->control().Width, std::max(0, free.width()));
    place(v, QRect(free.left(), free.top(), w, free.height()));
    free.setLeft(free.left() + w);
  }
  for (ControlView* v : aligned(alRight)) {
    const int w = std::min(v->control().Width, std::max(0, free.width()));
    place(v, QRect(free.right() + 1 - w, free.top(), w, free.height()));
    free.setRight(free.right() - w);
  }
  // Every client-aligned view gets the whole remainder, so several of them overlap.
  for (ControlView* v : aligned(alClient)) place(v, free);
  for (ControlView* v : views) {
    const TControl& c = v->control();
    if (c.Align != alNone && c.Align != alCustom) continue;
    place(v, v->designedRect());
  }
}

bool ControlView::swallowsInputEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

// A left release outside the widget, or a release of another button, is used up without a click.
bool ControlView::clickInput(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && widget()->rect().contains(mouse->position().toPoint())) {
      TControl* target = &m_control;
      form().input([&] { UserInput::Click(form().form(), target); });
    }
    return true;
  }
  return swallowsInput(event);
}

bool ControlView::handleInput(QObject*, QEvent* event) { return swallowsInput(event); }
