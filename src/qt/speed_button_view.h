#pragma once
// SpeedButtonView: a tool-bar button (speed buttons, flat buttons, lookup buttons) as a
// QToolButton that never takes the focus.

#include "qt/control_view.h"

class QToolButton;
class TSpeedButton;

class SpeedButtonView : public ControlView {
 public:
  SpeedButtonView(TSpeedButton& button, FormView& form, QWidget* host);
  QWidget* widget() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;

 private:
  TSpeedButton& m_button;
  QToolButton* m_widget;
  bool m_glyphShown = false;
};
