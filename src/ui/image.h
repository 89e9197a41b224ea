#pragma once
// TImage: a picture on the form. The design's Picture.Data bytes are kept as they are; the
// backend decodes them.

#include <cstdint>
#include <vector>

#include "ui/control.h"

class TImage : public TGraphicControl {
 public:
  COMPONENT_CLASS(TImage, TGraphicControl)
  explicit TImage(TComponent* owner);

  std::vector<std::uint8_t> Picture;
  bool Stretch = false;
  bool Center = false;
  bool Transparent = false;
  bool AutoSize = false;

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
};

// The bytes of a design's binary value (hex digits).
std::vector<std::uint8_t> DesignBytes(const DesignValue& value);
