#pragma once
// Pictures stored in form designs (Picture.Data, Glyph.Data): a length-prefixed class name, a
// 4-byte size, then the file itself (a BMP for bitmaps).

#include <QImage>
#include <cstdint>
#include <vector>

namespace qtb {

// The image, or a null image when the bytes are not a picture Qt can read. A Glyph.Data block
// has no class-name prefix and starts with its 4-byte size.
QImage decodeDesignPicture(const std::vector<std::uint8_t>& bytes);
// The image with every pixel of that colour made transparent.
QImage withTransparentColor(const QImage& image, QRgb transparent);
// The colour a bitmap is drawn transparent with: its bottom-left pixel, as the platform picks.
QRgb cornerColor(const QImage& image);

}  // namespace qtb
