#pragma once
// TabSheetView: one page of a page control; the tab widget shows and hides it.

#include "qt/control_view.h"

class TTabSheet;

class TabSheetView : public ControlView {
 public:
  TabSheetView(TTabSheet& sheet, FormView& form);
  ~TabSheetView() override;
  QWidget* widget() const override;
  bool isContainer() const override { return true; }
  void sync() override;

 private:
  QWidget* m_widget;
};
