#pragma once
// PageControlView: a page control as a QTabWidget whose pages are the sheets' views. A tab click
// goes to the model as the user's page selection; the shown page, the tab texts and their
// enabled and visible states always come from the model.

#include <vector>

#include "qt/control_view.h"

class QTabWidget;
class TPageControl;

class PageControlView : public ControlView {
 public:
  PageControlView(TPageControl& pages, FormView& form, QWidget* host);
  QWidget* widget() const override;
  bool isContainer() const override { return true; }
  QWidget* hostFor(TControl& child) const override;
  void childAdded(ControlView& child) override;
  // The tab widget sizes its pages itself.
  void placeChildren() override {}
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;
  QTabWidget* tabWidget() const { return m_widget; }

 private:
  TPageControl& m_pages;
  QTabWidget* m_widget;
  std::vector<ControlView*> m_sheetViews;
};
