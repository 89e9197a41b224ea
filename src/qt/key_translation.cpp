/*
 * Sorts a key press into typed text, a virtual key with shift state, or nothing. The event
 * overload unpacks the QKeyEvent and calls the plain one, which tests for text first and looks up
 * a virtual key after that.
 */
#include "qt/key_translation.h"

#include <QKeyEvent>

namespace qtb {
namespace {

// Returns 0 for a key without a counterpart, which the caller turns into Kind::None. The ranges
// work by offset: Key_F5 is four past Key_F1 and gives VK_F1 + 4.
WORD virtualKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: break;
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return WORD(VK_F1 + (qtKey - Qt::Key_F1));
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return WORD('A' + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return WORD('0' + (qtKey - Qt::Key_0));
  return 0;
}

}  // namespace

ModelKey translateKey(int qtKey, unsigned qtModifiers, const std::string& text) {
  ModelKey result;
  const bool ctrl = (qtModifiers & Qt::ControlModifier) != 0;
  const bool alt = (qtModifiers & Qt::AltModifier) != 0;
  // Qt reports Shift+Tab as Key_Backtab, so that key implies shift here and becomes VK_TAB with
  // ssShift.
  const bool shift = (qtModifiers & Qt::ShiftModifier) != 0 || qtKey == Qt::Key_Backtab;
  // Enter, Escape, Backspace and Delete can carry control characters as text, and these tests send
  // them on to the key table. The cast keeps UTF-8 lead bytes above 0x7F from comparing as
  // negative.
  const bool printable = !text.empty() && static_cast<unsigned char>(text[0]) >= 0x20 &&
                         text[0] != 0x7F;
  if (printable && !ctrl && !alt) {
    result.kind = ModelKey::Kind::Text;
    result.text = text;
    return result;
  }
  const WORD vk = virtualKey(qtKey);
  if (vk == 0) return result;
  result.kind = ModelKey::Kind::Key;
  result.key = vk;
  if (shift) result.shift << ssShift;
  if (ctrl) result.shift << ssCtrl;
  if (alt) result.shift << ssAlt;
  return result;
}

ModelKey translateKey(const QKeyEvent& event) {
  return translateKey(event.key(), static_cast<unsigned>(event.modifiers().toInt()),
                      event.text().toUtf8().toStdString());
}

}  // namespace qtb
