#pragma once
// ButtonView: a push button (with or without a glyph) as a QPushButton.

#include "qt/control_view.h"

class QPushButton;
class TButton;

class ButtonView : public ControlView {
 public:
  ButtonView(TButton& button, FormView& form, QWidget* host);
  QWidget* widget() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;

 private:
  TButton& m_button;
  QPushButton* m_widget;
  bool m_glyphShown = false;
};
