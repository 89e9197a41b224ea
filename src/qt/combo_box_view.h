#pragma once
// ComboBoxView: a drop-down list (plain or data-aware) as a QComboBox. A click takes the focus
// in the model and opens the list; the item the user picks goes to the model as a pick.

#include <string>
#include <vector>

#include "qt/control_view.h"

class QComboBox;
class TComboBox;

class ComboBoxView : public ControlView {
 public:
  ComboBoxView(TComboBox& combo, FormView& form, QWidget* host);
  QWidget* widget() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;

 private:
  TComboBox& m_combo;
  QComboBox* m_widget;
  std::vector<std::string> m_itemTexts;
  bool m_syncing = false;
};
