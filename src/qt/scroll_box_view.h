#pragma once
// ScrollBoxView: a scroll box as a QScrollArea whose inner widget holds the children.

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

 private:
  TScrollBox& m_box;
  QScrollArea* m_widget;
  QWidget* m_inner;
};
