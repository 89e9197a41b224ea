#pragma once
// MemoView: a multi-line edit (plain or data-aware) as a QPlainTextEdit.

#include "qt/control_view.h"

class QPlainTextEdit;
class TMemo;

class MemoView : public ControlView {
 public:
  MemoView(TMemo& memo, FormView& form, QWidget* host);
  QWidget* widget() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;

 private:
  TMemo& m_memo;
  QPlainTextEdit* m_widget;
};
