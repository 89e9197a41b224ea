/*
 * Edits a line of text held as UTF-32, so positions count code points rather than bytes. Text()
 * and EditText() are UTF-8 copies built on demand, and each change to m_text has to be followed by
 * textChanged() or they go stale. The caret and selection are kept as a start, a length and the
 * anchor that MoveCaret extends from. With a mask, typing and deleting overwrite input positions
 * in place, so literals stay put; without one, characters are inserted and erased.
 */
#include "ui/edit_buffer.h"

#include <algorithm>

#include "base/utf8.h"

namespace {

bool isAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

const std::string& EditBuffer::Text() const {
  if (!m_storedValid) {
    m_stored = Masked() ? U32ToUtf8(m_mask.StoredTextFor(m_text)) : EditText();
    m_storedValid = true;
  }
  return m_stored;
}

void EditBuffer::textChanged() {
  m_storedValid = false;
  m_shownValid = false;
  // The remembered input goes too: after SetText("ab") and a typed "c", another SetText("ab") must
  // convert again to restore the text.
  m_setFromValid = false;
}

bool EditBuffer::SetText(const std::string& text) {
  bool changed = false;
  // The conversion depends only on the text and the mask, and both are as they were.
  if (!m_setFromValid || text != m_setFrom) {
    std::u32string chars = Utf8ToU32(text);
    if (Masked()) chars = m_mask.EditTextFor(chars);
    changed = chars != m_text;
    if (changed) {
      m_text = std::move(chars);
      textChanged();
      // Plain ASCII without a mask comes back as it went in: both texts are known already.
      if (!Masked() && isAscii(text)) {
        m_stored = m_shown = text;
        m_storedValid = m_shownValid = true;
      }
    }
    // Set after textChanged(), which would otherwise clear the flag again.
    m_setFrom = text;
    m_setFromValid = true;
  }
  // Runs even when the text is unchanged: the selection is always dropped, and the caret stays put
  // unless the text is now shorter.
  m_selStart = std::min(m_selStart, Length());
  m_selLength = 0;
  m_anchor = m_selStart;
  return changed;
}

const std::string& EditBuffer::EditText() const {
  if (!m_shownValid) {
    m_shown = U32ToUtf8(m_text);
    m_shownValid = true;
  }
  return m_shown;
}

void EditBuffer::SetMask(const std::string& mask) {
  // A copy read under the old mask: SetText below may overwrite the cached string that Text()
  // refers to.
  const std::string stored = Text();
  m_maskText = mask;
  m_mask = TEditMask(mask);
  // The same string converts differently under another mask, so SetText must not take its
  // shortcut.
  m_setFromValid = false;
  SetText(stored);
}

void EditBuffer::SetSelStart(int pos) {
  m_selStart = std::clamp(pos, 0, Length());
  m_selLength = 0;
  m_anchor = m_selStart;
}

void EditBuffer::PlaceCaretByClick(int pos) {
  if (Masked()) {
    int entered = 0;  // just after the last input position holding something other than blank
    for (int i = 0; i < Length(); ++i) {
      if (m_mask.IsInput(i) && m_text[static_cast<std::size_t>(i)] != m_mask.BlankChar()) {
        entered = i + 1;
      }
    }
    // If the last entered character is at index 3, a click at 8 puts the caret at 4; in a blank
    // field it goes to 0. Clicks further left stay where they landed.
    pos = std::min(pos, entered);
  }
  SetSelStart(pos);
}

void EditBuffer::SetSelLength(int length) {
  m_selLength = std::clamp(length, 0, Length() - m_selStart);
}

void EditBuffer::SelectAll() {
  m_selStart = 0;
  m_anchor = 0;
  m_selLength = Length();
}

std::string EditBuffer::SelText() const {
  return U32ToUtf8(std::u32string_view(m_text).substr(static_cast<std::size_t>(m_selStart),
                                                      static_cast<std::size_t>(m_selLength)));
}

// Leaves the caret at from with nothing selected. Callers insert at m_selStart afterwards and rely
// on this.
void EditBuffer::clearRange(int from, int to) {
  if (Masked()) {
    for (int i = from; i < to; ++i) {
      if (m_mask.IsInput(i)) m_text[static_cast<std::size_t>(i)] = m_mask.BlankChar();
    }
  } else {
    m_text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  }
  textChanged();
  m_selStart = from;
  m_selLength = 0;
  m_anchor = from;
}

char32_t EditBuffer::cased(char32_t c) const {
  if (CharCase == ecUpperCase) return UpperChar(c);
  if (CharCase == ecLowerCase) return LowerChar(c);
  return c;
}

bool EditBuffer::Type(char32_t c) {
  if (Masked()) {
    // Work out the position before touching the text, so that a refused key changes nothing.
    const int target = m_mask.NextInput(m_selStart);
    if (target >= Length()) return false;
    const char32_t accepted = cased(m_mask.Accept(target, c));
    if (!accepted) return false;
    // Clearing blanks positions without shifting them, so target still holds.
    clearRange(m_selStart, m_selStart + m_selLength);
    m_text[static_cast<std::size_t>(target)] = accepted;
    textChanged();
    const int next = m_mask.NextInput(target + 1);
    m_selStart = std::min(next, Length());
    m_anchor = m_selStart;
    return true;
  }
  c = cased(c);
  // The selection is about to be replaced, so it does not count: at a limit of 5, a full text with
  // 2 selected gives 5 - 2 + 1 = 4 and the key is taken.
  if (MaxLength > 0 && Length() - m_selLength + 1 > MaxLength) return false;
  clearRange(m_selStart, m_selStart + m_selLength);
  m_text.insert(m_text.begin() + m_selStart, c);
  textChanged();
  ++m_selStart;
  m_anchor = m_selStart;
  return true;
}

bool EditBuffer::Paste(const std::u32string& text) {
  bool changed = false;
  if (Masked()) {
    // Type comes first in the expression so that it runs for every character; refused ones are
    // skipped and the rest still go in.
    for (char32_t c : text) changed = Type(c) || changed;
    return changed;
  }
  std::u32string pasted = text;
  if (MaxLength > 0) {
    // With a limit of 10, a length of 8 and 3 selected, room is 5. When nothing fits, the method
    // returns before clearing, so the selection survives.
    const int room = std::max(0, MaxLength - (Length() - m_selLength));
    if (static_cast<int>(pasted.size()) > room) pasted.resize(static_cast<std::size_t>(room));
  }
  if (pasted.empty()) return false;
  for (char32_t& c : pasted) c = cased(c);
  clearRange(m_selStart, m_selStart + m_selLength);
  m_text.insert(static_cast<std::size_t>(m_selStart), pasted);
  textChanged();
  m_selStart += static_cast<int>(pasted.size());
  m_anchor = m_selStart;
  return true;
}

bool EditBuffer::Backspace() {
  if (m_selLength > 0) {
    clearRange(m_selStart, m_selStart + m_selLength);
    return true;
  }
  if (Masked()) {
    // Steps back over literals to the nearest input position, which is blanked and takes the
    // caret.
    const int previous = m_mask.PreviousInput(m_selStart);
    if (previous < 0) return false;
    m_text[static_cast<std::size_t>(previous)] = m_mask.BlankChar();
    textChanged();
    m_selStart = previous;
    m_anchor = previous;
    return true;
  }
  if (m_selStart == 0) return false;
  clearRange(m_selStart - 1, m_selStart);
  return true;
}

bool EditBuffer::DeleteForward() {
  if (m_selLength > 0) {
    clearRange(m_selStart, m_selStart + m_selLength);
    return true;
  }
  if (Masked()) {
    // Blanks the next input position but leaves the caret where it is, unlike Backspace.
    const int next = m_mask.NextInput(m_selStart);
    if (next >= Length()) return false;
    m_text[static_cast<std::size_t>(next)] = m_mask.BlankChar();
    textChanged();
    return true;
  }
  if (m_selStart >= Length()) return false;
  m_text.erase(static_cast<std::size_t>(m_selStart), 1);
  textChanged();
  return true;
}

void EditBuffer::MoveCaret(int pos, bool extend) {
  pos = std::clamp(pos, 0, Length());
  if (!extend) {
    SetSelStart(pos);
    return;
  }
  // The anchor stays fixed, so the selection can flip over it: from anchor 5, moving to 7 selects
  // 5 to 7, and moving to 2 gives start 2, length 3.
  m_selStart = std::min(m_anchor, pos);
  m_selLength = std::abs(pos - m_anchor);
}
