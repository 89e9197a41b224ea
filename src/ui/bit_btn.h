/*
 * Adds glyph data read from the design to a button, leaving TButton's click and modal result
 * handling unchanged.
 */
#pragma once
// TBitBtn: a push button with a glyph.

#include <cstdint>
#include <vector>

#include "ui/button.h"

class TBitBtn : public TButton {
 public:
  COMPONENT_CLASS(TBitBtn, TButton)
  using TButton::TButton;

  std::vector<std::uint8_t> Glyph;
  int NumGlyphs = 1;
  std::string Kind = "bkCustom";

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
};
