/*
 * Builds a QMenuBar from a form's menu tree and keeps it in step with the model. The constructor
 * creates the actions once, with build and makeAction calling each other down the tree and filling
 * m_actions; sync then updates those actions in place. Choices and closed menus go back through
 * the form's input().
 */
#include "qt/menu_bar_view.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "qt/form_view.h"
#include "qt/qt_look.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/user_input.h"

MenuBarView::MenuBarView(TMainMenu& menu, FormView& form)
    : m_menu(menu), m_form(form), m_bar(new QMenuBar(&form)) {
  // Keeps the bar inside the form's window on platforms with a global menu bar.
  m_bar->setNativeMenuBar(false);
  build(*menu.Items(), nullptr);
}

QAction* MenuBarView::action(const TMenuItem* item) const {
  auto it = m_actions.find(item);
  return it == m_actions.end() ? nullptr : it->second;
}

// A null menu means the top level, where the action goes on the bar itself. An entry with children
// becomes a submenu and gets no click handler of its own.
QAction* MenuBarView::makeAction(TMenuItem& item, QMenu* menu) {
  QAction* action = nullptr;
  if (item.Count() > 0) {
    auto* sub = menu ? menu->addMenu(QString()) : m_bar->addMenu(QString());
    action = sub->menuAction();
    build(item, sub);
    // A menu the user closes (Escape, a click elsewhere, a choice) closes the model's too, so
    // that the next keys go to the controls again.
    QObject::connect(sub, &QMenu::aboutToHide, m_bar, [this] {
      TForm& f = m_form.form();
      // The test skips the input round when the model has no menu open, as after a menu opened by
      // mouse alone.
      if (f.OpenMenu()) m_form.input([&f] { f.CloseMenu(); });
    });
  } else if (item.IsLine()) {
    action = menu ? menu->addSeparator() : m_bar->addSeparator();
  } else {
    action = menu ? menu->addAction(QString()) : m_bar->addAction(QString());
    TMenuItem* target = &item;
    QObject::connect(action, &QAction::triggered, m_bar, [this, target] {
      TForm& f = m_form.form();
      // The name is read when the entry is chosen, not when the action is built, so a later rename
      // is followed.
      const std::string name = target->Name;
      m_form.input([&] { UserInput::ClickMenu(f, name); });
    });
  }
  m_actions[&item] = action;
  return action;
}

void MenuBarView::build(TMenuItem& parent, QMenu* menu) {
  for (TMenuItem* item : parent.ItemList()) makeAction(*item, menu);
}

void MenuBarView::sync() {
  for (const auto& [item, action] : m_actions) {
    if (item->IsLine()) {
      action->setVisible(item->Visible());
      continue;
    }
    QString text = qtb::toQString(item->Caption);
    const std::string shortCut = ShortCutToText(item->ShortCut);
    // QMenu draws the text after a tab in its short-cut column. No QAction short-cut is set, so Qt
    // does not trigger the entry by key as well.
    if (!shortCut.empty()) text += QLatin1Char('\t') + qtb::toQString(shortCut);
    if (action->text() != text) action->setText(text);
    if (action->isEnabled() != item->Enabled()) action->setEnabled(item->Enabled());
    if (action->isVisible() != item->Visible()) action->setVisible(item->Visible());
    const bool checkable = item->Checked() || item->RadioItem || item->AutoCheck;
    // This comes before setChecked, which has no effect on an action that is not checkable.
    if (action->isCheckable() != checkable) action->setCheckable(checkable);
    if (checkable && action->isChecked() != item->Checked()) action->setChecked(item->Checked());
  }
  showOpenMenu();
}

void MenuBarView::showOpenMenu() {
  // The menu the model opened (Alt and its letter) is shown open, with the keyboard in it.
  const TMenuItem* open = m_form.form().OpenMenu();
  QAction* shown = open ? action(open) : nullptr;
  // Only a menu directly on the bar can be activated, and one already visible is left alone so
  // that repeated syncs do not disturb it.
  if (!shown || !shown->menu() || !m_bar->actions().contains(shown) || shown->menu()->isVisible()) return;
  m_bar->setActiveAction(shown);
}
