/*
 * Reads an image control's design properties and turns hexadecimal text into bytes. The picture is
 * stored undecoded, and names not handled here go to the base class.
 */
#include "ui/image.h"

#include "base/exceptions.h"

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<std::uint8_t> DesignBytes(const DesignValue& value) {
  if (value.kind != DesignValue::Kind::Binary) {
    throw EInvalidOperation("Valor de propriedade inválido: esperado um bloco binário { ... }.");
  }
  std::vector<std::uint8_t> bytes;
  // Holds the first digit of a pair, or -1 between pairs: "4D" stores 4, then adds 4 * 16 + 13 =
  // 77. The state survives line breaks, so a pair may be split across them.
  int high = -1;
  for (char c : value.text) {
    const int v = hexValue(c);
    if (v < 0) continue;  // blanks and line breaks between the digits
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  if (high >= 0) throw EInvalidOperation("Bloco binário com número ímpar de dígitos.");
  return bytes;
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {}

bool TImage::SetDesignProperty(const std::string& name, const DesignValue& value) {
  // The bytes are built before the assignment, so a value that throws leaves the previous Picture
  // in place.
  if (name == "Picture.Data") Picture = DesignBytes(value);
  else if (name == "Stretch") Stretch = value.asBoolean();
  else if (name == "Center") Center = value.asBoolean();
  else if (name == "Transparent") Transparent = value.asBoolean();
  else if (name == "AutoSize") AutoSize = value.asBoolean();
  else return TGraphicControl::SetDesignProperty(name, value);
  return true;
}
