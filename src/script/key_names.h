#pragma once
// The key names a script writes after `key` (Tab, Shift+Tab, PageDown, Ctrl+End, F10, ...).

#include <optional>
#include <string_view>

#include "ui/keys.h"

namespace ger::script {

struct KeyStroke {
  WORD key = 0;
  TShiftState shift;
};

// The key of a name, or nothing for a name the scripts do not know.
std::optional<KeyStroke> keyFromName(std::string_view name);

}  // namespace ger::script
