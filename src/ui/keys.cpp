/*
 * Packs a key and its modifiers into one number, turns that number into menu text, and gives the
 * control character of a few keys. The key sits in the low byte and the modifiers in higher bits,
 * so Ctrl+F10 is 0x79 + 0x4000 = 0x4079.
 */
#include "ui/keys.h"

TShortCut ShortCut(WORD key, TShiftState shift) {
  int result = key;
  if (shift.Contains(ssShift)) result |= scShift;
  if (shift.Contains(ssCtrl)) result |= scCtrl;
  if (shift.Contains(ssAlt)) result |= scAlt;
  return result;
}

namespace {

// A prefix followed by a number. Appending (rather than "F" + std::to_string(n)) also keeps
// GCC 12's -O3 overlap warning on the temporary's memcpy away.
std::string numbered(char prefix, int number) {
  std::string name(1, prefix);
  name += std::to_string(number);
  return name;
}

std::string keyName(WORD key) {
  if (key >= VK_F1 && key <= VK_F12) return numbered('F', key - VK_F1 + 1);
  // For letters and digits the key code equals the ASCII code, so it can be used as the character
  // itself.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
  switch (key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    // Other keys show their code, for example "#186".
    default: return numbered('#', key);
  }
}

}  // namespace

std::string ShortCutToText(TShortCut shortCut) {
  const WORD key = static_cast<WORD>(shortCut & 0xFF);
  if (key == 0) return "";
  std::string text;
  // The order of the tests fixes the order of the text: Shift, Ctrl, Alt.
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + keyName(key);
}

char KeyToChar(WORD key, TShiftState shift) {
  // Shift alone does not suppress the character.
  if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return 0;
  switch (key) {
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 27;
    case VK_SPACE: return ' ';
    default: return 0;
  }
}
