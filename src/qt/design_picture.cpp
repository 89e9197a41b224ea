/*
 * Decodes picture bytes by trying the possible layouts from the most specific to the barest, and
 * helps with colour-key transparency. A size field is believed only when it equals the exact
 * number of bytes after it, which tells the layouts apart.
 */
#include "qt/design_picture.h"

namespace qtb {
namespace {

// Little-endian. The caller must make sure that four bytes exist from at onwards.
std::uint32_t readSize(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

QImage fromFile(const std::vector<std::uint8_t>& b, std::size_t at) {
  if (at >= b.size()) return {};
  QImage image;
  image.loadFromData(b.data() + at, int(b.size() - at));
  return image;
}

}  // namespace

QImage decodeDesignPicture(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return {};
  // Picture.Data: class name length, the name, the size of what follows.
  const std::size_t nameLength = bytes[0];
  // For a 7-character name the size sits at offset 8 and the file at 1 + 7 + 4 = 12.
  const std::size_t fileAt = 1 + nameLength + 4;
  if (nameLength > 0 && fileAt <= bytes.size()) {
    bool printable = true;
    for (std::size_t i = 1; i <= nameLength; ++i) {
      printable = printable && bytes[i] >= 0x20 && bytes[i] < 0x7F;
    }
    if (printable && readSize(bytes, 1 + nameLength) == bytes.size() - fileAt) {
      QImage image = fromFile(bytes, fileAt);
      // A null image falls through to the other layouts.
      if (!image.isNull()) return image;
    }
  }
  // Glyph.Data: only the size, then the bitmap file.
  if (bytes.size() > 4 && readSize(bytes, 0) == bytes.size() - 4) return fromFile(bytes, 4);
  return fromFile(bytes, 0);
}

// Alpha is left out of the comparison, and matching pixels become fully zero.
QImage withTransparentColor(const QImage& image, QRgb transparent) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF)) line[x] = 0;
    }
  }
  return out;
}

QRgb cornerColor(const QImage& image) {
  return image.isNull() ? 0 : image.pixel(0, image.height() - 1);
}

}  // namespace qtb
