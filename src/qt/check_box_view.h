#pragma once
// CheckBoxView: a check box (plain or data-aware) as a QCheckBox.

#include "qt/control_view.h"

class QCheckBox;
class TCheckBox;

class CheckBoxView : public ControlView {
 public:
  CheckBoxView(TCheckBox& box, FormView& form, QWidget* host);
  QWidget* widget() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;

 private:
  // The width the caption has at the design's size.
  int captionRoom() const;

  TCheckBox& m_box;
  QCheckBox* m_widget;
};
