/*
 * Keeps an item index and an edit buffer in step for a list that may also take free text. Changes
 * by code go through the silent setters and fire nothing; picks by mouse, arrow or first letter go
 * through UserPick, which fires the events. Typed text goes to the buffer first, and the index is
 * then looked up from it.
 */
#include "ui/combo_box.h"

#include "base/exceptions.h"
#include "base/sysutils.h"
#include "base/utf8.h"
#include "ui/design_reader_p.h"

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  Color = clWindow;
  Items.OnChange = [this] { itemsChanged(); };
}

// Runs on each change of Items. The remembered lookup may now be wrong, so it is dropped; an index
// past the new end becomes -1, which also empties the text of a list-only box but leaves free text
// alone.
void TComboBox::itemsChanged() {
  m_lookupValid = false;
  if (m_itemIndex >= Items.Count()) setItemIndexSilently(-1);
}

// A miss is remembered too: with the item "Sim" and the text "sim", the result -1 is kept and
// returned until the text or the items change.
int TComboBox::exactIndexOf(const std::string& text) const {
  // A refresh shows the same few texts again and again; the items seldom change.
  if (m_lookupValid && text == m_lookupText) return m_lookupIndex;
  const int index = Items.IndexOf(text);
  // IndexOf ignores case; the item counts only when it is the same text.
  m_lookupIndex = index >= 0 && Items[index] == text ? index : -1;
  m_lookupText = text;
  m_lookupValid = true;
  return m_lookupIndex;
}

void TComboBox::setItemIndexSilently(int index) {
  m_itemIndex = index;
  if (index >= 0) {
    m_buffer.SetText(Items[index]);
  } else if (Style == csDropDownList) {
    m_buffer.SetText("");
  }
}

void TComboBox::setTextSilently(const std::string& text) {
  static const std::string none;
  m_itemIndex = exactIndexOf(text);
  // A list-only box keeps only texts of its items.
  m_buffer.SetText(Style == csDropDownList && m_itemIndex < 0 ? none : text);
}

void TComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= Items.Count()) {
    throw EInvalidOperation("A lista '" + Name + "' não tem o item " + std::to_string(index) +
                            "; ela tem " + std::to_string(Items.Count()) + " itens.");
  }
  setItemIndexSilently(index);
  // The silent setter keeps free text when the index is -1; choosing no item by code clears it in
  // every style.
  if (index < 0) m_buffer.SetText("");
}

void TComboBox::SetText(const std::string& text) { setTextSilently(text); }

void TComboBox::UserPick(int index) {
  if (index < 0 || index >= Items.Count()) {
    throw EInvalidOperation("A lista '" + Name + "' não tem o item " + std::to_string(index) +
                            "; ela tem " + std::to_string(Items.Count()) + " itens.");
  }
  // Tested after the range, so a bad index throws even when the box is read-only.
  if (!CanModify()) return;
  // Index and text are both set before the first event, so OnClick, OnSelect and OnChange handlers
  // see the new choice.
  setItemIndexSilently(index);
  Click();
  if (OnSelect) OnSelect(this);
  Change();
}

void TComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TComboBox::EnteredByKeyOrCode() { m_buffer.SelectAll(); }

void TComboBox::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_UP || Key == VK_DOWN) {
    // With nothing selected (-1), Down gives 0 and picks the first item, while Up gives -2 and is
    // ignored. The key is consumed even at the ends of the list.
    const int next = m_itemIndex + (Key == VK_DOWN ? 1 : -1);
    if (next >= 0 && next < Items.Count()) UserPick(next);
    Key = 0;
    return;
  }
  if (Style == csDropDownList) return;
  const bool extend = Shift.Contains(ssShift);
  if (Key == VK_DELETE) {
    if (CanModify() && m_buffer.DeleteForward()) {
      m_itemIndex = -1;
      UserEdited();
      Change();
    }
    Key = 0;
  } else if (Key == VK_LEFT || Key == VK_RIGHT) {
    m_buffer.MoveCaret(m_buffer.Caret() + (Key == VK_RIGHT ? 1 : -1), extend);
    Key = 0;
  } else if (Key == VK_HOME || Key == VK_END) {
    m_buffer.MoveCaret(Key == VK_HOME ? 0 : m_buffer.Length(), extend);
    Key = 0;
  }
}

void TComboBox::typed(char32_t c) {
  if (!CanModify()) return;
  if (Style == csDropDownList) {
    // A letter selects the next item that starts with it, as in a closed list.
    const int count = Items.Count();
    const std::string letter = AnsiUpperCase(CodePointToUtf8(c));
    for (int step = 1; step <= count; ++step) {
      // The search starts after the current item and wraps round. With 3 items and index 2, the
      // steps visit 0, 1 and 2; with index -1 they also visit 0, 1 and 2. The current item comes
      // last, so when it is the only match nothing fires. An empty list never reaches the
      // division.
      const int i = (m_itemIndex + step + count) % count;
      if (AnsiUpperCase(Items[i]).rfind(letter, 0) == 0) {
        if (i != m_itemIndex) UserPick(i);
        return;
      }
    }
    return;
  }
  const bool changed = c == U'\b' ? m_buffer.Backspace() : m_buffer.Type(c);
  if (!changed) return;
  m_itemIndex = exactIndexOf(m_buffer.Text());
  UserEdited();
  Change();
}

void TComboBox::KeyPress(char& Key) {
  if (Key == '\b') {
    if (Style != csDropDownList) typed(U'\b');
    return;
  }
  if (static_cast<unsigned char>(Key) < ' ') return;
  typed(static_cast<unsigned char>(Key));
}

void TComboBox::KeyPressText(char32_t character) { typed(character); }

bool TComboBox::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Items.Strings") Items.Assign(value.asStrings());
  else if (name == "ItemIndex") {
    const int index = design::Int(value);
    // An index that does not fit the items loaded so far is ignored here, where SetItemIndex would
    // throw.
    if (index >= -1 && index < Items.Count()) setItemIndexSilently(index);
  } else if (name == "Text") setTextSilently(value.asString());
  else if (name == "Style") {
    Style = design::Enum<TComboBoxStyle>(
        value, {{"csDropDown", csDropDown}, {"csSimple", csSimple}, {"csDropDownList", csDropDownList}},
        "Style");
  } else if (name == "DropDownCount") DropDownCount = design::Int(value);
  else if (name == "Sorted") Sorted = value.asBoolean();
  else if (name == "ReadOnly") ReadOnly = value.asBoolean();
  else if (name == "MaxLength") SetMaxLength(design::Int(value));
  else if (name == "CharCase") {
    SetCharCase(design::Enum<TEditCharCase>(
        value, {{"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}},
        "CharCase"));
  } else if (name == "ItemHeight") {
    // Appearance only.
  } else {
    return TWinControl::SetDesignProperty(name, value);
  }
  return true;
}
