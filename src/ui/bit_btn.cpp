/*
 * Loads the glyph, its count and the kind from a design; layout properties are accepted but
 * dropped, and unknown names go on to TButton.
 */
#include "ui/bit_btn.h"

#include "ui/design_reader_p.h"
#include "ui/image.h"

bool TBitBtn::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Glyph.Data") Glyph = DesignBytes(value);
  else if (name == "NumGlyphs") NumGlyphs = design::Int(value);
  else if (name == "Kind") Kind = value.asString();
  else if (name == "Layout" || name == "Spacing" || name == "Margin" || name == "Style") {
    // Appearance only.
  } else {
    return TButton::SetDesignProperty(name, value);
  }
  return true;
}
