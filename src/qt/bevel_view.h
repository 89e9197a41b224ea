#pragma once
// BevelView: a bevel line or frame.

#include "qt/control_view.h"

class BevelWidget;
class TBevel;

class BevelView : public ControlView {
 public:
  BevelView(TBevel& bevel, FormView& form, QWidget* host);
  QWidget* widget() const override;
  void sync() override;

 private:
  TBevel& m_bevel;
  BevelWidget* m_widget;
};
