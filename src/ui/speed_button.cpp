/*
 * A click on a grouped button first settles the pressed state through SetDown, which releases its
 * siblings, and only then runs the inherited click, so a click handler already sees the new state.
 * Loading a design writes the state directly instead, so Down is kept whatever GroupIndex holds at
 * that moment.
 */
#include "ui/speed_button.h"

#include "ui/design_reader_p.h"
#include "ui/image.h"
#include "ui/win_control.h"

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) { m_hasCaption = true; }

void TSpeedButton::SetDown(bool down) {
  if (down == m_down) return;
  if (GroupIndex == 0) {
    m_down = false;
    return;
  }
  // Without AllowAllUp a pressed button refuses to come up by itself; the loop below writes m_down
  // of the others directly, which gets past this test.
  if (!down && !AllowAllUp) return;
  m_down = down;
  if (!down || !Parent()) return;
  for (TControl* c : Parent()->Controls()) {
    auto* other = dynamic_cast<TSpeedButton*>(c);
    if (other && other != this && other->GroupIndex == GroupIndex) other->m_down = false;
  }
}

void TSpeedButton::Click() {
  if (GroupIndex != 0) SetDown(AllowAllUp ? !m_down : true);
  TGraphicControl::Click();
}

bool TSpeedButton::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Flat") Flat = value.asBoolean();
  else if (name == "GroupIndex") GroupIndex = design::Int(value);
  else if (name == "AllowAllUp") AllowAllUp = value.asBoolean();
  else if (name == "Down") m_down = value.asBoolean();
  else if (name == "NumGlyphs") NumGlyphs = design::Int(value);
  else if (name == "Glyph.Data") Glyph = DesignBytes(value);
  else if (name == "Layout" || name == "Spacing" || name == "Margin" || name == "Transparent") {
    // Appearance only.
  } else {
    return TGraphicControl::SetDesignProperty(name, value);
  }
  return true;
}
