#pragma once
// LabelView: a label or a data-aware text as a QLabel.

#include "qt/control_view.h"

class QLabel;
class TLabel;

class LabelView : public ControlView {
 public:
  LabelView(TLabel& label, FormView& form, QWidget* host);
  QWidget* widget() const override;
  QRect designedRect() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;

 private:
  TLabel& m_label;
  QLabel* m_widget;
};
