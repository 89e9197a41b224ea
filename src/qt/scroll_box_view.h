#pragma once
// ScrollBoxView: a scroll box as a QScrollArea whose inner widget holds the children. A control
// that receives the focus is scrolled into sight, and the bars' positions are the model's.

#include "qt/control_view.h"

class QScrollArea;
class TScrollBox;

class ScrollBoxView : public ControlView {
 public:
  ScrollBoxView(TScrollBox& box, FormView& form, QWidget* host);
  QWidget* widget() const override;
  bool isContainer() const override { return true; }
  QWidget* hostFor(TControl& child) const override;
  QRect clientRect() const override;
  void sync() override;
  // Scrolls so that a widget inside the box is seen whole (the focus just moved to it).
  void showWidget(QWidget* inner);

 private:
  // The box's scroll positions follow the bars, moved by the user or by showWidget.
  void followBars();

  TScrollBox& m_box;
  QScrollArea* m_widget;
  QWidget* m_inner;
  bool m_syncing = false;
};
