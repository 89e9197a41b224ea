#pragma once
// TMenuItem: a menu entry with sub-items. Captions carry `&` before the accelerator letter.

#include <string>
#include <vector>

#include "base/component.h"
#include "ui/events.h"

class TMenuItem : public TComponent {
 public:
  COMPONENT_CLASS(TMenuItem, TComponent)
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  std::string Caption;
  std::string Hint;
  TShortCut ShortCut = 0;
  bool RadioItem = false;
  bool AutoCheck = false;
  int GroupIndex = 0;
  int HelpContext = 0;
  int ImageIndex = -1;
  TNotifyEvent OnClick;

  bool Checked() const { return m_checked; }
  // Checking a radio item unchecks the other radio items of its group among its siblings.
  void SetChecked(bool checked);
  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool Visible() const { return m_visible; }
  void SetVisible(bool visible) { m_visible = visible; }
  // Enabled and visible through every parent item.
  bool Available() const;
  bool IsLine() const { return Caption == "-"; }

  TMenuItem* Parent() const { return m_parent; }
  int Count() const { return static_cast<int>(m_items.size()); }
  TMenuItem* Items(int index) const;
  const std::vector<TMenuItem*>& ItemList() const { return m_items; }
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  int IndexOf(const TMenuItem* item) const;

  // AutoCheck toggles, then OnClick.
  virtual void Click();
  // The available item below this one whose short-cut matches, or nullptr.
  TMenuItem* FindShortCut(TShortCut shortCut);

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void InsertDesignChild(TComponent* child) override;

 private:
  TMenuItem* m_parent = nullptr;
  std::vector<TMenuItem*> m_items;
  bool m_checked = false;
  bool m_enabled = true;
  bool m_visible = true;
};

// The caption without its `&` markers ("&&" stays one "&").
std::string StripHotkey(const std::string& caption);
// The accelerator letter of a caption (upper case), or 0.
char GetHotkey(const std::string& caption);
// The visible entry below parent whose caption's `&` letter is letter (upper case), or nullptr.
TMenuItem* EntryWithHotkey(const TMenuItem& parent, char letter);
