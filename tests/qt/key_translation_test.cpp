// Qt keys in the model's terms.

#include <gtest/gtest.h>

#include <Qt>

#include "qt/key_translation.h"

namespace {

using qtb::ModelKey;

// Passes a Qt key, its modifiers and its text through translateKey and checks which kind of
// ModelKey comes out. Printable input arrives as Text, commands and keys with Ctrl or Alt arrive
// as Key with a virtual key code and shift state, and a modifier alone gives None. Qt's text for
// Tab, Enter or Escape must not turn these into typed characters.
TEST(KeyTranslation, KeysAndTextReachTheModelAsItExpectsThem) {
  struct Case {
    const char* what;
    int key;
    unsigned modifiers;
    std::string text;
    ModelKey::Kind kind;
    WORD vk;
    TShiftState shift;
    // The text expected in the model, left empty in rows that do not yield Text; the field named
    // text above is what Qt delivers.
    std::string typed;
  };
  const Case cases[] = {
      {"letter", Qt::Key_A, 0, "a", ModelKey::Kind::Text, 0, {}, "a"},
      {"accented letter", 0, 0, "ç", ModelKey::Kind::Text, 0, {}, "ç"},
      {"space", Qt::Key_Space, 0, " ", ModelKey::Kind::Text, 0, {}, " "},
      {"shifted digit", Qt::Key_Exclam, Qt::ShiftModifier, "!", ModelKey::Kind::Text, 0, {}, "!"},
      {"tab", Qt::Key_Tab, 0, "\t", ModelKey::Kind::Key, VK_TAB, {}, ""},
      {"back tab", Qt::Key_Backtab, Qt::ShiftModifier, "", ModelKey::Kind::Key, VK_TAB, {ssShift}, ""},
      {"enter", Qt::Key_Return, 0, "\r", ModelKey::Kind::Key, VK_RETURN, {}, ""},
      {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", ModelKey::Kind::Key, VK_RETURN, {}, ""},
      {"backspace", Qt::Key_Backspace, 0, "\b", ModelKey::Kind::Key, VK_BACK, {}, ""},
      {"escape", Qt::Key_Escape, 0, "\x1b", ModelKey::Kind::Key, VK_ESCAPE, {}, ""},
      {"ctrl+delete", Qt::Key_Delete, Qt::ControlModifier, "", ModelKey::Kind::Key, VK_DELETE, {ssCtrl}, ""},
      {"ctrl+f10", Qt::Key_F10, Qt::ControlModifier, "", ModelKey::Kind::Key, VK_F10, {ssCtrl}, ""},
      {"ctrl+letter", Qt::Key_S, Qt::ControlModifier, "\x13", ModelKey::Kind::Key, 'S', {ssCtrl}, ""},
      {"alt+digit", Qt::Key_1, Qt::AltModifier, "1", ModelKey::Kind::Key, '1', {ssAlt}, ""},
      {"down", Qt::Key_Down, 0, "", ModelKey::Kind::Key, VK_DOWN, {}, ""},
      {"insert", Qt::Key_Insert, 0, "", ModelKey::Kind::Key, VK_INSERT, {}, ""},
      {"shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", ModelKey::Kind::None, 0, {}, ""},
  };
  // For example, Ctrl+S comes with the text \x13 but must give Key with 'S' and ssCtrl, while
  // Shift with "!" gives Text and no shift state to check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ModelKey k = qtb::translateKey(c.key, c.modifiers, c.text);
    EXPECT_EQ(k.kind, c.kind);
    // Code and shift state are compared only for Key rows and the text only for Text rows, so a
    // None row checks nothing but its kind.
    if (c.kind == ModelKey::Kind::Key) {
      EXPECT_EQ(k.key, c.vk);
      EXPECT_EQ(k.shift, c.shift);
    }
    if (c.kind == ModelKey::Kind::Text) {
      EXPECT_EQ(k.text, c.typed);
    }
  }
}

}  // namespace
