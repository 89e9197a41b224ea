#pragma once
// EditBuffer: the text, selection and typing rules of one line of input, shared by edits,
// combo boxes and the grid's in-place editor. Positions count characters, not bytes.

#include <string>

#include "ui/edit_mask.h"

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class EditBuffer {
 public:
  // The stored text (a masked text without its literals when the mask leaves them out).
  const std::string& Text() const;
  // Returns whether the shown text changed. Setting the text it was last set to again changes
  // nothing but the selection.
  bool SetText(const std::string& text);
  // The text as shown, literals and blank characters included.
  const std::string& EditText() const;
  // The shown characters, as positions count them.
  const std::u32string& Chars() const { return m_text; }

  void SetMask(const std::string& mask);
  const std::string& Mask() const { return m_maskText; }
  const TEditMask& EditMask() const { return m_mask; }
  bool Masked() const { return !m_mask.Empty(); }

  int MaxLength = 0;  // 0: no limit; counts characters
  TEditCharCase CharCase = ecNormal;

  int SelStart() const { return m_selStart; }
  int SelLength() const { return m_selLength; }
  void SetSelStart(int pos);
  // The caret where a user's click puts it: in a masked text a click past what was entered
  // stops right after the last entered character, so typing fills the mask from there.
  void PlaceCaretByClick(int pos);
  void SetSelLength(int length);
  void SelectAll();
  std::string SelText() const;
  // Where the caret stands: the moving end of the selection.
  int Caret() const { return m_anchor == m_selStart ? m_selStart + m_selLength : m_selStart; }
  int Length() const { return static_cast<int>(m_text.size()); }

  // Puts a typed character at the selection. Returns false when it was refused (the mask's
  // position does not take it, or the text is at MaxLength) and nothing changed.
  bool Type(char32_t c);
  // Puts a pasted text at the selection: under a mask each character is typed in turn (those
  // the mask refuses are dropped); otherwise the text replaces the selection, cut to the room
  // MaxLength leaves. Returns whether the text changed.
  bool Paste(const std::u32string& text);
  // Backspace: removes the selection, or the character before the caret. False when nothing.
  bool Backspace();
  // Delete: removes the selection, or the character after the caret.
  bool DeleteForward();
  void MoveCaret(int pos, bool extend);

 private:
  void clearRange(int from, int to);
  // The character as CharCase turns it.
  char32_t cased(char32_t c) const;
  // The shown characters changed: the UTF-8 texts are made again when next asked for.
  void textChanged();

  std::u32string m_text;  // the shown text (with literals when masked)
  // UTF-8 forms of m_text, built on demand: controls read their text far more often than it
  // changes (every refresh compares it).
  mutable std::string m_stored;
  mutable std::string m_shown;
  mutable bool m_storedValid = true;
  mutable bool m_shownValid = true;
  // The text the last SetText was given, while m_text is still what it made of it.
  std::string m_setFrom;
  bool m_setFromValid = true;
  std::string m_maskText;
  TEditMask m_mask;
  int m_selStart = 0;
  int m_selLength = 0;
  int m_anchor = 0;
};
