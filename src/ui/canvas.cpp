/*
 * Appends each drawing call to a list instead of painting. Brush and font values are copied at the
 * time of the call, so changing them later affects only later operations.
 */
#include "ui/canvas.h"

#include "ui/image.h"

void TCanvas::FillRect(const TRect& rect) {
  CanvasOp op;
  op.kind = CanvasOp::Kind::FillRect;
  op.rect = rect;
  op.brushColor = Brush.Color;
  m_ops.push_back(op);
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
  CanvasOp op;
  op.kind = CanvasOp::Kind::TextRect;
  op.rect = rect;
  op.x = x;
  op.y = y;
  op.text = text;
  op.brushColor = Brush.Color;
  op.fontColor = Font.Color;
  op.bold = Font.Bold();
  m_ops.push_back(op);
}

void TCanvas::Draw(int x, int y, const TImage* image) {
  CanvasOp op;
  op.kind = CanvasOp::Kind::Draw;
  op.x = x;
  op.y = y;
  // The name is copied, not the pointer; a null image records an empty name.
  op.imageName = image ? image->Name : std::string();
  m_ops.push_back(op);
}
