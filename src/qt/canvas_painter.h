#pragma once
// CanvasPainter: replays what a drawing handler recorded on a model canvas onto a QPainter.
// Images are looked up by name on the form and drawn with their transparent colour left out.

#include <QImage>
#include <unordered_map>
#include <vector>

#include "ui/canvas.h"

class QPainter;
class QFont;
class TComponent;
class TImage;

class CanvasPainter {
 public:
  // owner holds the image components the operations name (the form).
  explicit CanvasPainter(const TComponent& owner);

  // Draws ops clipped to clip; text uses base's family and size with the operation's weight.
  void replay(QPainter& painter, const std::vector<CanvasOp>& ops, const QRect& clip,
              const QFont& base);
  // The picture of an image component, ready to draw (transparent colour removed).
  const QImage& picture(const TImage& image);

 private:
  const TComponent& m_owner;
  std::unordered_map<const TImage*, QImage> m_pictures;
};
