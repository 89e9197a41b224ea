#pragma once
// TCanvas: the drawing surface handed to drawing handlers. It records every operation; the
// headless backend keeps the record and the Qt backend replays it onto the widget.

#include <string>
#include <vector>

#include "ui/graphics.h"

class TImage;

struct TBrush {
  TColor Color = clWindow;
};

// One recorded drawing operation.
struct CanvasOp {
  enum class Kind { FillRect, TextRect, Draw };
  Kind kind = Kind::FillRect;
  TRect rect;
  int x = 0;
  int y = 0;
  std::string text;        // TextRect
  std::string imageName;   // Draw: the image component's name
  TColor brushColor = clWindow;
  TColor fontColor = clWindowText;
  bool bold = false;
};

class TCanvas {
 public:
  TBrush Brush;
  TFont Font;

  void FillRect(const TRect& rect);
  void TextRect(const TRect& rect, int x, int y, const std::string& text);
  // Draws the picture of an image component at (x, y).
  void Draw(int x, int y, const TImage* image);

  const std::vector<CanvasOp>& Operations() const { return m_ops; }
  void ClearOperations() { m_ops.clear(); }

 private:
  std::vector<CanvasOp> m_ops;
};
