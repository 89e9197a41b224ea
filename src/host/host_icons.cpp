/*
 * Paints the window icons with QPainter instead of loading image files. applicationIcon and
 * registerIcon each hand a drawing to drawnIcon, which runs it once per size on a transparent
 * pixmap; the drawings take their coordinates as fractions of the side, so one function serves all
 * sizes. QPixmap needs a QGuiApplication, so ask for icons only after it is constructed.
 */
#include "host/host_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter&, qreal side)>;

// An icon with the drawing made at the usual window icon sizes.
QIcon drawnIcon(const Drawing& draw) {
  QIcon icon;
  for (const int side : {16, 24, 32, 48, 64, 128}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, side);
    // Ends painting before the pixmap is copied into the icon.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// A letter or sign centred in rect, filling most of its height.
void drawSign(QPainter& painter, const QRectF& rect, const QString& sign, const QColor& colour) {
  QFont font = painter.font();
  font.setBold(true);
  // Never below 1, as Qt refuses a pixel size of 0; a 14.4-pixel square gives 10.
  font.setPixelSize(std::max(1, static_cast<int>(rect.height() * 0.7)));
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(rect, Qt::AlignCenter, sign);
}

}  // namespace

QIcon applicationIcon() {
  // Drawn on the first call and shared by later ones.
  static const QIcon icon = drawnIcon([](QPainter& painter, qreal side) {
    const QRectF square(side * 0.05, side * 0.05, side * 0.9, side * 0.9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 84, 147));
    painter.drawRoundedRect(square, side * 0.18, side * 0.18);
    drawSign(painter, square, QStringLiteral("G"), Qt::white);
  });
  return icon;
}

QIcon registerIcon() {
  static const QIcon icon = drawnIcon([](QPainter& painter, qreal side) {
    // A sheet with a folded corner.
    const qreal left = side * 0.15, right = side * 0.85, top = side * 0.05, bottom = side * 0.95;
    const qreal fold = side * 0.22;
    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    // The outline is 2 wide at side 48 and does not go under 1: 16 / 24 would be 0.67.
    painter.setPen(QPen(QColor(60, 60, 60), std::max(1.0, side / 24)));
    painter.setBrush(QColor(255, 250, 225));
    painter.drawPath(sheet);
    drawSign(painter, QRectF(left, top + fold * 0.6, right - left, bottom - top - fold * 0.6),
             QStringLiteral("%"), QColor(0, 120, 40));
  });
  return icon;
}

QIcon formIcon(const QString& formName) {
  if (formName == QStringLiteral("frmImposto")) return registerIcon();
  return applicationIcon();
}
