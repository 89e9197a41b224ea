#pragma once
// RadioButtonView: a radio button as a QRadioButton whose checked state only the model sets.

#include "qt/control_view.h"

class QRadioButton;
class TRadioButton;

class RadioButtonView : public ControlView {
 public:
  RadioButtonView(TRadioButton& button, FormView& form, QWidget* host);
  QWidget* widget() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;

 private:
  TRadioButton& m_button;
  QRadioButton* m_widget;
};
