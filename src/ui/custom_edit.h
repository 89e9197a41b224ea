#pragma once
// TCustomEdit: a one-line text input, with an optional edit mask. TEdit, TMaskEdit and the
// data-aware edit derive from it.

#include <string>

#include "ui/edit_buffer.h"
#include "ui/win_control.h"

class TCustomEdit : public TWinControl {
 public:
  COMPONENT_CLASS(TCustomEdit, TWinControl)
  explicit TCustomEdit(TComponent* owner);

  TNotifyEvent OnChange;

  // The stored text: a masked edit leaves the literals out when its mask does.
  const std::string& Text() const { return m_buffer.Text(); }
  // Sets the text by code, cut to what the edit holds (see SetFieldSize): OnChange runs when it
  // differs (Change()).
  void SetText(const std::string& text);
  // Replaces the text with one that comes from elsewhere (a data link showing its field), whole:
  // the caret goes to the start with nothing selected, so that typing does not land in the
  // middle of what the previous text left. OnChange runs when it differs.
  void ShowText(const std::string& text);
  // The text as shown, mask literals included.
  const std::string& EditText() const { return m_buffer.EditText(); }

  const std::string& EditMask() const { return m_buffer.Mask(); }
  void SetEditMask(const std::string& mask);
  // The most characters typing and pasting bring the text to (0: no limit): the edit's own
  // MaxLength, else the size of the text field a data-aware edit shows.
  int MaxLength() const { return m_buffer.MaxLength; }
  void SetMaxLength(int length);
  // The size of the text field the edit shows (0: none, or not a text field). It is the limit
  // while the edit has no MaxLength of its own, and what text set by code is cut to, since a
  // post would store no more of it (an edit's own MaxLength limits only what the user enters).
  void SetFieldSize(int size);
  TEditCharCase CharCase() const { return m_buffer.CharCase; }
  void SetCharCase(TEditCharCase charCase) { m_buffer.CharCase = charCase; }

  bool ReadOnly = false;
  bool AutoSelect = true;
  bool Modified = false;
  char PasswordChar = 0;

  int SelStart() const { return m_buffer.SelStart(); }
  void SetSelStart(int pos) { m_buffer.SetSelStart(pos); }
  int SelLength() const { return m_buffer.SelLength(); }
  void SetSelLength(int length) { m_buffer.SetSelLength(length); }
  std::string SelText() const { return m_buffer.SelText(); }
  void SelectAll() { m_buffer.SelectAll(); }
  void Clear() { SetText(""); }
  // The user pastes a text at the selection (EditBuffer::Paste); a one-line edit takes it up to
  // its first line break.
  void UserPaste(const std::string& text);

  // Whether the text may hold line breaks (a memo).
  virtual bool MultiLine() const { return false; }
  // Whether the user may change the text now (a data-aware edit also asks its data set).
  virtual bool CanModify() const { return !ReadOnly; }
  // Runs after every change of the text, by code or by typing: fires OnChange.
  virtual void Change();
  // Runs after the user changed the text by typing or deleting (before Change()): a data-aware
  // edit marks itself modified here.
  virtual void UserEdited() { Modified = true; }

  // A user's click at a character position: the focus comes here (unless a handler of the move
  // sends it elsewhere), the caret goes where the click landed (EditBuffer::PlaceCaretByClick),
  // then OnClick. A click without a position lands past the end of the text.
  void UserClickAt(int position);
  void UserClick() override { UserClickAt(Length()); }
  // The number of characters shown.
  int Length() const { return m_buffer.Length(); }

  void ValidateExit() override;
  void EnteredByKeyOrCode() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void KeyPressText(char32_t character) override;
  bool WantsArrows() const override { return true; }

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 protected:
  // Applies a user's edit through fn(buffer) when the control can be modified; fires the
  // hooks when the text changed.
  template <class Fn>
  void userEdit(Fn fn);
  // Replaces the text without any event (data links showing their field).
  void setTextSilently(const std::string& text) { m_buffer.SetText(text); }
  EditBuffer& buffer() { return m_buffer; }

 private:
  // The limit in force: the edit's own MaxLength, else its field's size.
  void applyMaxLength();

  EditBuffer m_buffer;
  int m_ownMaxLength = 0;
  int m_fieldSize = 0;
};

template <class Fn>
void TCustomEdit::userEdit(Fn fn) {
  if (!CanModify()) return;
  const std::string before = m_buffer.EditText();
  fn(m_buffer);
  if (m_buffer.EditText() == before) return;
  UserEdited();
  Change();
}
