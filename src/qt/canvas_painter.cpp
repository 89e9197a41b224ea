/*
 * Replays recorded drawing operations in their order, so later ones paint over earlier ones. Fills
 * and text use the colours of their own operation; a draw operation finds its image by name in the
 * owner and takes the decoded picture from a cache that lives as long as the painter.
 */
#include "qt/canvas_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include "base/component.h"
#include "qt/design_picture.h"
#include "qt/qt_look.h"
#include "ui/image.h"

CanvasPainter::CanvasPainter(const TComponent& owner) : m_owner(owner) {}

const QImage& CanvasPainter::picture(const TImage& image) {
  auto it = m_pictures.find(&image);
  // The first decode is kept for the component, a null result included, so a picture that can't be
  // read is tried once.
  if (it != m_pictures.end()) return it->second;
  QImage decoded = qtb::decodeDesignPicture(image.Picture);
  // Bitmaps are drawn with the colour of their bottom-left pixel left out, as the platform does.
  if (!decoded.isNull()) decoded = qtb::withTransparentColor(decoded, qtb::cornerColor(decoded));
  return m_pictures.emplace(&image, std::move(decoded)).first->second;
}

void CanvasPainter::replay(QPainter& painter, const std::vector<CanvasOp>& ops, const QRect& clip,
                           const QFont& base) {
  painter.save();
  painter.setClipRect(clip);
  for (const CanvasOp& op : ops) {
    const QRect r(op.rect.Left, op.rect.Top, op.rect.Width(), op.rect.Height());
    switch (op.kind) {
      case CanvasOp::Kind::FillRect:
        painter.fillRect(r, qtb::toQColor(op.brushColor));
        break;
      case CanvasOp::Kind::TextRect: {
        painter.fillRect(r, qtb::toQColor(op.brushColor));
        QFont font = base;
        font.setBold(op.bold);
        painter.setFont(font);
        painter.setPen(qtb::toQColor(op.fontColor));
        painter.save();
        painter.setClipRect(r.intersected(clip));
        const QFontMetrics metrics(font);
        // drawText wants the baseline, while op.y is the top of the text: with y 4 and an ascent
        // of 12 it draws at 16.
        painter.drawText(QPoint(op.x, op.y + metrics.ascent()), qtb::toQString(op.text));
        painter.restore();
        break;
      }
      case CanvasOp::Kind::Draw: {
        auto* image = dynamic_cast<const TImage*>(m_owner.FindComponent(op.imageName));
        if (!image) break;
        const QImage& pic = picture(*image);
        if (!pic.isNull()) painter.drawImage(QPoint(op.x, op.y), pic);
        break;
      }
    }
  }
  painter.restore();
}
