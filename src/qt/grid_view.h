#pragma once
// GridView: a grid (a data grid over a data set, or any model grid) as a QTableView. Rows,
// titles, widths and the current cell come from the model; clicks on cells, titles and the
// ellipsis button and every key go to the model's grid inputs.

#include <memory>

#include "qt/canvas_painter.h"
#include "qt/control_view.h"

class GridCellDelegate;
class GridTableModel;
class QTableView;
class TCustomGrid;

class GridView : public ControlView {
 public:
  GridView(TCustomGrid& grid, FormView& form, QWidget* host);
  ~GridView() override;
  QWidget* widget() const override;
  void sync() override;
  bool handleInput(QObject* part, QEvent* event) override;

  TCustomGrid& grid() const { return m_grid; }
  CanvasPainter& painter() { return m_painter; }
  QTableView* tableView() const { return m_widget; }
  int rowHeight() const;
  // Whether the model grid has the focus (the current cell is drawn selected).
  bool gridFocused() const;
  // Whether the column's cells show an ellipsis button while current.
  bool hasEllipsis(int column) const;
  // The ellipsis button inside a cell rectangle.
  static QRect ellipsisRect(const QRect& cell);
  // True once the form is gone: painting stops reading the grid.
  bool detached() const;

 private:
  TCustomGrid& m_grid;
  QTableView* m_widget;
  GridTableModel* m_model;
  GridCellDelegate* m_delegate;
  CanvasPainter m_painter;
  int m_shownRow = -2;
  int m_shownColumn = -2;
};
