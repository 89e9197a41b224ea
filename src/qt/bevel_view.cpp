/*
 * Shows a bevel as a widget that paints one etched edge, a full frame or nothing. sync copies the
 * model's shape and style into the widget, and paintEvent draws from those copies alone, so a
 * change in the model becomes visible only through the next sync.
 */
#include "qt/bevel_view.h"

#include <QPainter>
#include <QWidget>

#include "ui/bevel.h"

// Draws the bevel's shape as the platform does: a dark and a light line for each edge.
class BevelWidget : public QWidget {
 public:
  using QWidget::QWidget;
  QString shape;
  bool raised = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor dark(128, 128, 128);
    const QColor light(255, 255, 255);
    const QColor first = raised ? light : dark;
    const QColor second = raised ? dark : light;
    // The last column and row, not the size: at height 10, h is 9, and a bottom line drawn at h -
    // 1 fills rows 8 and 9.
    const int w = width() - 1;
    const int h = height() - 1;
    auto hline = [&](int y) {
      p.setPen(first);
      p.drawLine(0, y, w, y);
      p.setPen(second);
      p.drawLine(0, y + 1, w, y + 1);
    };
    auto vline = [&](int x) {
      p.setPen(first);
      p.drawLine(x, 0, x, h);
      p.setPen(second);
      p.drawLine(x + 1, 0, x + 1, h);
    };
    if (shape == "bsTopLine") hline(0);
    else if (shape == "bsBottomLine") hline(h - 1);
    else if (shape == "bsLeftLine") vline(0);
    else if (shape == "bsRightLine") vline(w - 1);
    else if (shape == "bsSpacer") return;
    else {
      // Two frames one pixel apart, each a pixel short so that both fit: at width 10 they span
      // columns 0 to 8 and 1 to 9.
      p.setPen(first);
      p.drawRect(0, 0, w - 1, h - 1);
      p.setPen(second);
      p.drawRect(1, 1, w - 1, h - 1);
    }
  }
};

BevelView::BevelView(TBevel& bevel, FormView& form, QWidget* host)
    : ControlView(bevel, form), m_bevel(bevel), m_widget(new BevelWidget(host)) {
  m_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QWidget* BevelView::widget() const { return m_widget; }

void BevelView::sync() {
  syncCommon(false);
  const QString shape = QString::fromStdString(m_bevel.Shape);
  const bool raised = m_bevel.Style == "bsRaised";
  if (m_widget->shape != shape || m_widget->raised != raised) {
    m_widget->shape = shape;
    m_widget->raised = raised;
    m_widget->update();
  }
}
