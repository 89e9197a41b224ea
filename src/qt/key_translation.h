#pragma once
// Turns a Qt key event into the model's terms: a virtual key with its shift state, or typed text.

#include <string>

#include "ui/keys.h"

class QKeyEvent;

namespace qtb {

struct ModelKey {
  enum class Kind { None, Key, Text };
  Kind kind = Kind::None;
  WORD key = 0;        // Key
  TShiftState shift;   // Key
  std::string text;    // Text (UTF-8)
};

// Printable text without Ctrl or Alt becomes Text; navigation, editing and function keys, and
// letters or digits with Ctrl or Alt, become Key; modifiers alone and unknown keys are None.
ModelKey translateKey(int qtKey, unsigned qtModifiers, const std::string& text);
ModelKey translateKey(const QKeyEvent& event);

}  // namespace qtb
