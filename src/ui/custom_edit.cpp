/*
 * Turns keystrokes, clicks, pastes and assignments by code into operations on one EditBuffer,
 * which holds the text, caret and selection. What the user enters goes through userEdit, which
 * asks CanModify first and calls UserEdited and then Change only when the shown text differs
 * afterwards. Caret keys go straight to the buffer, so they work in a read-only edit too. SetText
 * and ShowText skip both CanModify and UserEdited and fire only Change.
 */
#include "ui/custom_edit.h"

#include "base/exceptions.h"
#include "base/utf8.h"
#include "ui/design_reader_p.h"

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  Color = clWindow;
}

void TCustomEdit::SetText(const std::string& text) {
  // What a post would store, else the edit's own limit; a mask shapes the text itself.
  const int limit = m_fieldSize > 0 ? m_fieldSize : m_ownMaxLength;
  // The field's size wins here, while applyMaxLength prefers the edit's own limit: with MaxLength
  // 5 on a field of 10, typing stops at 5 characters but code may set 10.
  if (m_buffer.SetText(m_buffer.Masked() ? text : CutToChars(text, limit))) Change();
}

void TCustomEdit::SetMaxLength(int length) {
  m_ownMaxLength = length;
  applyMaxLength();
}

void TCustomEdit::SetFieldSize(int size) {
  m_fieldSize = size;
  applyMaxLength();
}

void TCustomEdit::applyMaxLength() {
  m_buffer.MaxLength = m_ownMaxLength > 0 ? m_ownMaxLength : m_fieldSize;
}

void TCustomEdit::UserPaste(const std::string& text) {
  std::u32string pasted = Utf8ToU32(text);
  // Without a line break the search gives npos and substr keeps everything; "ab\r\ncd" becomes
  // "ab".
  if (!MultiLine()) pasted = pasted.substr(0, pasted.find_first_of(U"\r\n"));
  userEdit([&pasted](EditBuffer& b) { b.Paste(pasted); });
}

void TCustomEdit::ShowText(const std::string& text) {
  const bool changed = m_buffer.SetText(text);
  // SetText only clamps the old caret, so it is moved here, and before Change, so that an OnChange
  // handler already finds it at the start.
  m_buffer.SetSelStart(0);
  if (changed) Change();
}

void TCustomEdit::SetEditMask(const std::string& mask) { m_buffer.SetMask(mask); }

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::ValidateExit() {
  if (!m_buffer.Masked()) return;
  const std::u32string& shown = m_buffer.Chars();
  const TEditMask& mask = m_buffer.EditMask();
  // A wholly blank value passes, so the user can leave the field empty; only a partly filled one
  // throws.
  if (!mask.Blank(shown) && !mask.Complete(shown)) {
    throw EInvalidOperation(
        "Valor incompleto: preencha todas as posições obrigatórias do campo ou apague o valor.");
  }
}

void TCustomEdit::UserClickAt(int position) {
  // When the focus went elsewhere, neither the caret moves nor OnClick runs.
  if (!focusForClick()) return;
  m_buffer.PlaceCaretByClick(position);
  Click();
}

void TCustomEdit::EnteredByKeyOrCode() {
  if (AutoSelect) m_buffer.SelectAll();
}

void TCustomEdit::KeyDown(WORD& Key, TShiftState Shift) {
  const bool extend = Shift.Contains(ssShift);
  switch (Key) {
    case VK_DELETE:
      userEdit([](EditBuffer& b) { b.DeleteForward(); });
      Key = 0;
      break;
    case VK_LEFT:
      m_buffer.MoveCaret(m_buffer.Caret() - 1, extend);
      Key = 0;
      break;
    case VK_RIGHT:
      m_buffer.MoveCaret(m_buffer.Caret() + 1, extend);
      Key = 0;
      break;
    case VK_HOME:
      m_buffer.MoveCaret(0, extend);
      Key = 0;
      break;
    case VK_END:
      m_buffer.MoveCaret(m_buffer.Length(), extend);
      Key = 0;
      break;
    default:
      break;
  }
}

void TCustomEdit::KeyPress(char& Key) {
  if (Key == '\b') {
    userEdit([](EditBuffer& b) { b.Backspace(); });
    return;
  }
  // Other control characters (Enter, Escape, Tab) do not go into a line of text.
  if (static_cast<unsigned char>(Key) < ' ') return;
  // The cast keeps bytes above 127 from turning negative: 0xE9 becomes character U+00E9.
  const char32_t c = static_cast<unsigned char>(Key);
  userEdit([c](EditBuffer& b) { b.Type(c); });
}

void TCustomEdit::KeyPressText(char32_t character) {
  userEdit([character](EditBuffer& b) { b.Type(character); });
}

bool TCustomEdit::SetDesignProperty(const std::string& name, const DesignValue& value) {
  // Loading a design neither cuts the text nor fires OnChange.
  if (name == "Text") setTextSilently(value.asString());
  else if (name == "EditMask") SetEditMask(value.asString());
  else if (name == "MaxLength") SetMaxLength(design::Int(value));
  else if (name == "ReadOnly") ReadOnly = value.asBoolean();
  else if (name == "AutoSelect") AutoSelect = value.asBoolean();
  else if (name == "PasswordChar") {
    const std::string& s = value.asString();
    PasswordChar = s.empty() ? 0 : s[0];
  } else if (name == "CharCase") {
    SetCharCase(design::Enum<TEditCharCase>(
        value, {{"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}},
        "CharCase"));
  } else if (name == "BorderStyle" || name == "HideSelection" || name == "OEMConvert") {
    // Appearance only.
  } else {
    return TWinControl::SetDesignProperty(name, value);
  }
  return true;
}
