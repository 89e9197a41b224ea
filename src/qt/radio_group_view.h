#pragma once
// RadioGroupView: a radio group (plain or data-aware) as a group box of radio buttons, one per
// item, laid out in the group's columns.

#include <vector>

#include "qt/control_view.h"

class QGroupBox;
class QRadioButton;
class TRadioGroup;

class RadioGroupView : public ControlView {
 public:
  RadioGroupView(TRadioGroup& group, FormView& form, QWidget* host);
  QWidget* widget() const override;
  QWidget* focusTarget() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;

 private:
  void rebuildItems();
  void placeItems();

  TRadioGroup& m_group;
  QGroupBox* m_widget;
  std::vector<QRadioButton*> m_items;
  std::vector<std::string> m_itemTexts;
};
