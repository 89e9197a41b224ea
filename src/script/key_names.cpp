/*
 * Translates the key names of a script into key strokes by searching a fixed table.
 */
#include "script/key_names.h"

#include <array>

namespace ger::script {

namespace {

struct NamedKey {
  std::string_view name;
  KeyStroke stroke;
};

// The size must match the list: one left too large would add entries with an empty name, which an
// empty search would then match.
const std::array<NamedKey, 22> kKeys{{
    {"Tab", {VK_TAB, {}}},
    {"Shift+Tab", {VK_TAB, {ssShift}}},
    {"Enter", {VK_RETURN, {}}},
    {"Escape", {VK_ESCAPE, {}}},
    {"Space", {VK_SPACE, {}}},
    {"Ctrl+Space", {VK_SPACE, {ssCtrl}}},
    {"Up", {VK_UP, {}}},
    {"Down", {VK_DOWN, {}}},
    {"Left", {VK_LEFT, {}}},
    {"Right", {VK_RIGHT, {}}},
    {"PageUp", {VK_PRIOR, {}}},
    {"PageDown", {VK_NEXT, {}}},
    {"Home", {VK_HOME, {}}},
    {"End", {VK_END, {}}},
    {"Ctrl+Home", {VK_HOME, {ssCtrl}}},
    {"Ctrl+End", {VK_END, {ssCtrl}}},
    {"Insert", {VK_INSERT, {}}},
    {"Delete", {VK_DELETE, {}}},
    {"Ctrl+Delete", {VK_DELETE, {ssCtrl}}},
    {"Backspace", {VK_BACK, {}}},
    {"F10", {VK_F10, {}}},
    {"Ctrl+F10", {VK_F10, {ssCtrl}}},
}};

}  // namespace

std::optional<KeyStroke> keyFromName(std::string_view name) {
  for (const NamedKey& entry : kKeys) {
    // The match is exact, including case, and modifiers are not combined: Ctrl+Home is found, but
    // ctrl+home and Shift+Up are not.
    if (entry.name == name) return entry.stroke;
  }
  return std::nullopt;
}

}  // namespace ger::script
