#pragma once
// MenuBarView: a form's main menu as a QMenuBar. Captions keep their `&` accelerators, check
// marks and enabled and visible states follow the model, and a chosen entry goes to the model.
// Short-cuts are shown beside the entries but handled by the model's key dispatch.

#include <unordered_map>

class FormView;
class QAction;
class QMenu;
class QMenuBar;
class TMainMenu;
class TMenuItem;

class MenuBarView {
 public:
  MenuBarView(TMainMenu& menu, FormView& form);
  QMenuBar* menuBar() const { return m_bar; }
  void sync();
  // The action of an entry, or nullptr.
  QAction* action(const TMenuItem* item) const;

 private:
  void build(TMenuItem& parent, QMenu* menu);
  QAction* makeAction(TMenuItem& item, QMenu* menu);
  void showOpenMenu();

  TMainMenu& m_menu;
  FormView& m_form;
  QMenuBar* m_bar;
  std::unordered_map<const TMenuItem*, QAction*> m_actions;
};
