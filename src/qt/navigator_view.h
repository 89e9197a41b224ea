#pragma once
// NavigatorView: the record navigator as a row of tool buttons, one per visible button of the
// model, enabled as the model says; a press goes to the model's navigator.

#include <vector>

#include "datactl/db_navigator.h"
#include "qt/control_view.h"

class QToolButton;

class NavigatorView : public ControlView {
 public:
  NavigatorView(TDBNavigator& navigator, FormView& form, QWidget* host);
  QWidget* widget() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;
  // The tool button of a navigator button, or nullptr when it is not shown.
  QToolButton* button(TNavigateBtn which) const;

 private:
  TDBNavigator& m_navigator;
  QWidget* m_widget;
  std::vector<std::pair<TNavigateBtn, QToolButton*>> m_buttons;
};
