#pragma once
// TSpeedButton: a tool-bar button. It never takes the focus, so clicking it leaves the focused
// control where it is (its exit handlers do not run).

#include <cstdint>
#include <vector>

#include "ui/control.h"

class TSpeedButton : public TGraphicControl {
 public:
  COMPONENT_CLASS(TSpeedButton, TGraphicControl)
  explicit TSpeedButton(TComponent* owner);

  bool Flat = false;
  int GroupIndex = 0;
  bool AllowAllUp = false;
  int NumGlyphs = 1;
  std::vector<std::uint8_t> Glyph;  // Glyph.Data bytes as the design holds them

  bool Down() const { return m_down; }
  void SetDown(bool down);

  // Grouped buttons go down (and others of the group up) before OnClick.
  void Click() override;
  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 private:
  bool m_down = false;
};
