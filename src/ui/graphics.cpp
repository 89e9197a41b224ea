/*
 * Converts colours between their design names, their stored numbers and plain 0x00RRGGBB values.
 * The two name functions share one table, searched in order in both directions, while the RGB
 * conversion goes by the bits: system colours are looked up by index and plain ones have their red
 * and blue bytes swapped.
 */
#include "ui/graphics.h"

#include <array>
#include <cstdio>
#include <utility>

namespace {

struct NamedColor {
  const char* name;
  TColor color;
};

// Order matters here: the first entry with a given value supplies its name. clLtGray repeats the
// value of clSilver and comes last, so both names read as 0xC0C0C0 but that number is written back
// as clSilver.
constexpr std::array<NamedColor, 43> kColors{{
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue}, {"clCream", clCream},
    {"clMedGray", clMedGray}, {"clNone", clNone}, {"clDefault", clDefault},
    {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu}, {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText}, {"clWindowText", clWindowText}, {"clCaptionText", clCaptionText},
    {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow}, {"clGrayText", clGrayText}, {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText}, {"clBtnHighlight", clBtnHighlight},
    {"clInfoText", clInfoText}, {"clInfoBk", clInfoBk}, {"clLtGray", clSilver},
}};

// The classic light palette for the system colours, by index (0x00RRGGBB).
std::uint32_t systemRgb(int index) {
  switch (index) {
    case 0: return 0xC8C8C8;
    case 1: return 0x000000;
    case 2: return 0x99B4D1;
    case 3: return 0xBFCDDB;
    case 4: return 0xF0F0F0;
    case 5: return 0xFFFFFF;
    case 6: return 0x646464;
    case 7: return 0x000000;
    case 8: return 0x000000;
    case 9: return 0x000000;
    case 13: return 0x3399FF;
    case 14: return 0xFFFFFF;
    case 15: return 0xF0F0F0;
    case 16: return 0xA0A0A0;
    case 17: return 0x6D6D6D;
    case 18: return 0x000000;
    case 19: return 0x434E54;
    case 20: return 0xFFFFFF;
    case 23: return 0x000000;
    case 24: return 0xFFFFE1;
    // Indexes without a case, such as 10 to 12, get the same light grey as index 15.
    default: return 0xF0F0F0;
  }
}

}  // namespace

std::optional<TColor> IdentToColor(const std::string& ident) {
  for (const NamedColor& c : kColors) {
    // The comparison is exact, including case, so "clwindow" finds nothing.
    if (ident == c.name) return c.color;
  }
  return std::nullopt;
}

std::string ColorToIdent(TColor color) {
  for (const NamedColor& c : kColors) {
    if (c.color == color) return c.name;
  }
  char buffer[16];
  // The cast gives %X the unsigned value it expects; a system colour that has no name, index 25
  // for example, prints as $FF000019.
  std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(color));
  return buffer;
}

std::uint32_t ColorToRGB(TColor color) {
  const auto bits = static_cast<std::uint32_t>(color);
  // The palette already holds 0x00RRGGBB, so its value is returned without the byte swap below:
  // clHighlight, index 13, gives 0x3399FF.
  if ((bits & 0xFF000000u) == 0xFF000000u) return systemRgb(static_cast<int>(bits & 0xFF));
  // These two markers have high bytes 0x1F and 0x20, so they miss the system test and would
  // otherwise be converted as if they were real colours; clSkyBlue, a real one, goes from 0xF0CAA6
  // to 0xA6CAF0.
  if (color == clNone || color == clDefault) return 0xFFFFFF;
  // Stored as 0x00BBGGRR.
  return ((bits & 0xFF) << 16) | (bits & 0xFF00) | ((bits >> 16) & 0xFF);
}
