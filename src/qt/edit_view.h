#pragma once
// EditView: a one-line edit (plain, masked or data-aware) as a QLineEdit. It shows the text as
// the model holds it (mask literals and blanks included) with the model's caret and selection.

#include "qt/control_view.h"

class QLineEdit;
class TCustomEdit;

class EditView : public ControlView {
 public:
  EditView(TCustomEdit& edit, FormView& form, QWidget* host);
  QWidget* widget() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;

 private:
  TCustomEdit& m_edit;
  QLineEdit* m_widget;
};
