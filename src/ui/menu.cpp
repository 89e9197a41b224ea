/*
 * Sends designed children to a root item that the menu creates with itself as owner, so entries
 * hang from that item and not from the menu.
 */
#include "ui/menu.h"

TMenu::TMenu(TComponent* owner) : TComponent(owner), m_items(new TMenuItem(this)) {}

bool TMenu::SetDesignProperty(const std::string& name, const DesignValue& value) {
  // Returning true counts these names as handled, so the base class is never asked about them.
  if (name == "Left" || name == "Top" || name == "Images" || name == "AutoHotkeys" ||
      name == "AutoLineReduction") {
    // The designer's position of the menu and appearance only.
    return true;
  }
  return TComponent::SetDesignProperty(name, value);
}

void TMenu::InsertDesignChild(TComponent* child) { m_items->InsertDesignChild(child); }

bool TPopupMenu::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "AutoPopup") {
    AutoPopup = value.asBoolean();
    return true;
  }
  return TMenu::SetDesignProperty(name, value);
}
