#pragma once
// TMainMenu and TPopupMenu: a root TMenuItem holding the entries written inside the menu.

#include "ui/menu_item.h"

class TMenu : public TComponent {
 public:
  COMPONENT_CLASS(TMenu, TComponent)
  explicit TMenu(TComponent* owner);

  // The invisible root entry; the menu's entries are its sub-items.
  TMenuItem* Items() const { return m_items; }

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void InsertDesignChild(TComponent* child) override;

 private:
  TMenuItem* m_items;
};

class TMainMenu : public TMenu {
 public:
  COMPONENT_CLASS(TMainMenu, TMenu)
  using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
 public:
  COMPONENT_CLASS(TPopupMenu, TMenu)
  using TMenu::TMenu;
  bool AutoPopup = true;
  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
};
