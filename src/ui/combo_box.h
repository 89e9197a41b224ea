#pragma once
// TComboBox: a drop-down list, free text (csDropDown) or only its items (csDropDownList).
// ItemIndex set by code fires nothing; a user's pick sets the text, then OnClick and OnChange.

#include "base/strings.h"
#include "ui/edit_buffer.h"
#include "ui/win_control.h"

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TComboBox : public TWinControl {
 public:
  COMPONENT_CLASS(TComboBox, TWinControl)
  explicit TComboBox(TComponent* owner);

  TStrings Items;
  TComboBoxStyle Style = csDropDown;
  int DropDownCount = 8;
  bool Sorted = false;
  bool ReadOnly = false;
  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;

  int ItemIndex() const { return m_itemIndex; }
  // By code: the text follows the item, no event. Throws EInvalidOperation out of range.
  virtual void SetItemIndex(int index);
  const std::string& Text() const { return m_buffer.Text(); }
  // By code: ItemIndex follows the text (exact item, else -1; a list-only box keeps only texts
  // of its items). No event.
  void SetText(const std::string& text);

  int MaxLength() const { return m_buffer.MaxLength; }
  void SetMaxLength(int length) { m_buffer.MaxLength = length; }
  TEditCharCase CharCase() const { return m_buffer.CharCase; }
  void SetCharCase(TEditCharCase charCase) { m_buffer.CharCase = charCase; }
  int SelStart() const { return m_buffer.SelStart(); }
  int SelLength() const { return m_buffer.SelLength(); }
  void SelectAll() { m_buffer.SelectAll(); }

  // Whether the user may change the choice or text now.
  virtual bool CanModify() const { return !ReadOnly; }
  // The user picks an item from the list (also Up/Down, or a typed first letter in a list-only
  // box): ItemIndex and text change, then OnClick, then Change(). A data-aware list stores the
  // item at once here.
  virtual void UserPick(int index);
  // Runs OnChange.
  virtual void Change();
  // The user typed into a free-text box.
  virtual void UserEdited() {}

  void EnteredByKeyOrCode() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void KeyPressText(char32_t character) override;
  bool WantsArrows() const override { return true; }
  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 protected:
  void setTextSilently(const std::string& text);
  void setItemIndexSilently(int index);

 private:
  void typed(char32_t c);
  void itemsChanged();
  // The item that is exactly the text, or -1; the last answer is kept until the items change.
  int exactIndexOf(const std::string& text) const;

  EditBuffer m_buffer;
  int m_itemIndex = -1;
  mutable std::string m_lookupText;
  mutable int m_lookupIndex = -1;
  mutable bool m_lookupValid = false;
};
