/*
 * Keeps menu entries as a tree of plain pointers: an item lists its sub-items and points back to
 * its parent. Insert, Remove and the destructor change both ends together, so neither end outlives
 * the other as a stale pointer. Radio groups, availability and the short-cut search all walk these
 * links, while the free functions at the end only read the `&` markers in captions.
 */
#include "ui/menu_item.h"

#include <algorithm>
#include <cctype>

#include "base/exceptions.h"
#include "ui/design_reader_p.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Sub-items are unlinked, not deleted. Clearing their parent keeps their own destructors from
// calling Remove on an item that is already gone.
TMenuItem::~TMenuItem() {
  if (m_parent) m_parent->Remove(this);
  for (TMenuItem* item : m_items) item->m_parent = nullptr;
}

void TMenuItem::SetChecked(bool checked) {
  m_checked = checked;
  if (!checked || !RadioItem || !m_parent) return;
  for (TMenuItem* sibling : m_parent->m_items) {
    if (sibling != this && sibling->RadioItem && sibling->GroupIndex == GroupIndex) {
      sibling->m_checked = false;
    }
  }
}

bool TMenuItem::Available() const {
  for (const TMenuItem* item = this; item; item = item->m_parent) {
    if (!item->m_enabled || !item->m_visible) return false;
  }
  return true;
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) {
    throw EInvalidOperation("O menu '" + Name + "' não tem o item " + std::to_string(index) + ".");
  }
  return m_items[static_cast<std::size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  // Detaching comes before the clamp because a move within one parent shortens the list first:
  // with three items, moving the first to index 3 leaves two, so the index becomes 2, the end.
  if (item->m_parent) item->m_parent->Remove(item);
  index = std::clamp(index, 0, Count());
  m_items.insert(m_items.begin() + index, item);
  item->m_parent = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(m_items.begin(), m_items.end(), item);
  if (it == m_items.end()) return;
  m_items.erase(it);
  item->m_parent = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  for (int i = 0; i < Count(); ++i) {
    if (m_items[static_cast<std::size_t>(i)] == item) return i;
  }
  return -1;
}

void TMenuItem::Click() {
  if (AutoCheck) SetChecked(!m_checked);
  if (OnClick) OnClick(this);
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
  // Zero is the default of ShortCut, so a search for it would find items that have no short-cut.
  if (shortCut == 0) return nullptr;
  for (TMenuItem* item : m_items) {
    // A disabled or hidden item hides its whole branch from the search. The item the search starts
    // from is not tested itself.
    if (!item->m_enabled || !item->m_visible) continue;
    if (item->ShortCut == shortCut) return item;
    if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
  }
  return nullptr;
}

bool TMenuItem::SetDesignProperty(const std::string& name, const DesignValue& value) {
  // Checked goes straight to the field further down, without the pass over the siblings that
  // SetChecked makes.
  if (name == "Caption") Caption = value.asString();
  else if (name == "Hint") Hint = value.asString();
  else if (name == "ShortCut") ShortCut = design::Int(value);
  else if (name == "RadioItem") RadioItem = value.asBoolean();
  else if (name == "AutoCheck") AutoCheck = value.asBoolean();
  else if (name == "GroupIndex") GroupIndex = design::Int(value);
  else if (name == "HelpContext") HelpContext = design::Int(value);
  else if (name == "ImageIndex") ImageIndex = design::Int(value);
  else if (name == "Checked") m_checked = value.asBoolean();
  else if (name == "Enabled") m_enabled = value.asBoolean();
  else if (name == "Visible") m_visible = value.asBoolean();
  else if (name == "Break" || name == "Default") {
    // Appearance only.
  } else {
    return TComponent::SetDesignProperty(name, value);
  }
  return true;
}

void TMenuItem::InsertDesignChild(TComponent* child) {
  if (auto* item = dynamic_cast<TMenuItem*>(child)) {
    Add(item);
    return;
  }
  TComponent::InsertDesignChild(child);
}

// "A&&B &C" gives "A&B C"; a single `&` at the very end is dropped.
std::string StripHotkey(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

char GetHotkey(const std::string& caption) {
  // The bound leaves out a trailing `&`, which has no letter after it. A pair is skipped whole, so
  // "&&&File" passes over the first two and returns 'F'.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char above 127 may have.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

TMenuItem* EntryWithHotkey(const TMenuItem& parent, char letter) {
  for (TMenuItem* item : parent.ItemList()) {
    // Disabled entries are found too. A caption without a marker yields 0, so letter must not be
    // 0.
    if (item->Visible() && !item->IsLine() && GetHotkey(item->Caption) == letter) return item;
  }
  return nullptr;
}
