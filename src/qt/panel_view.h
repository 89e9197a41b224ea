#pragma once
// PanelView: a panel (container with a caption and bevels) as a framed widget.

#include "qt/control_view.h"

class PanelWidget;
class TPanel;

class PanelView : public ControlView {
 public:
  PanelView(TPanel& panel, FormView& form, QWidget* host);
  QWidget* widget() const override;
  bool isContainer() const override { return true; }
  QRect clientRect() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;

 private:
  TPanel& m_panel;
  PanelWidget* m_widget;
};
