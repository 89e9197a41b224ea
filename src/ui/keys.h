#pragma once
// Virtual key codes, shift states and menu short-cuts, with the platform's names.

#include <cstdint>
#include <initializer_list>
#include <string>

using WORD = std::uint16_t;

inline constexpr WORD VK_BACK = 8;
inline constexpr WORD VK_TAB = 9;
inline constexpr WORD VK_RETURN = 13;
inline constexpr WORD VK_SHIFT = 16;
inline constexpr WORD VK_CONTROL = 17;
inline constexpr WORD VK_MENU = 18;
inline constexpr WORD VK_ESCAPE = 27;
inline constexpr WORD VK_SPACE = 32;
inline constexpr WORD VK_PRIOR = 33;
inline constexpr WORD VK_NEXT = 34;
inline constexpr WORD VK_END = 35;
inline constexpr WORD VK_HOME = 36;
inline constexpr WORD VK_LEFT = 37;
inline constexpr WORD VK_UP = 38;
inline constexpr WORD VK_RIGHT = 39;
inline constexpr WORD VK_DOWN = 40;
inline constexpr WORD VK_INSERT = 45;
inline constexpr WORD VK_DELETE = 46;
inline constexpr WORD VK_F1 = 112;
inline constexpr WORD VK_F2 = 113;
inline constexpr WORD VK_F3 = 114;
inline constexpr WORD VK_F4 = 115;
inline constexpr WORD VK_F5 = 116;
inline constexpr WORD VK_F6 = 117;
inline constexpr WORD VK_F7 = 118;
inline constexpr WORD VK_F8 = 119;
inline constexpr WORD VK_F9 = 120;
inline constexpr WORD VK_F10 = 121;
inline constexpr WORD VK_F11 = 122;
inline constexpr WORD VK_F12 = 123;

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// The set of modifier keys held with a key ([ssCtrl], [ssShift, ssCtrl], []).
class TShiftState {
 public:
  constexpr TShiftState() = default;
  constexpr TShiftState(std::initializer_list<TShiftFlag> flags) {
    for (TShiftFlag f : flags) m_bits |= f;
  }
  constexpr bool Contains(TShiftFlag flag) const { return (m_bits & flag) != 0; }
  constexpr bool Empty() const { return m_bits == 0; }
  constexpr unsigned Bits() const { return m_bits; }
  constexpr TShiftState& operator<<(TShiftFlag flag) {
    m_bits |= flag;
    return *this;
  }
  constexpr bool operator==(const TShiftState&) const = default;

 private:
  unsigned m_bits = 0;
};

// A menu short-cut as the design stores it: the key code plus scCtrl/scShift/scAlt.
using TShortCut = int;
inline constexpr int scShift = 0x2000;
inline constexpr int scCtrl = 0x4000;
inline constexpr int scAlt = 0x8000;

TShortCut ShortCut(WORD key, TShiftState shift);
// "Ctrl+F10", "Shift+Del", "F2"; an empty text for no short-cut.
std::string ShortCutToText(TShortCut shortCut);

// The character a key press produces when it is one (Backspace #8, Tab #9, Enter #13, Escape #27,
// Space), otherwise 0.
char KeyToChar(WORD key, TShiftState shift);
