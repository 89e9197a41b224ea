#pragma once
// GridView: a grid (a data grid over a data set, or any model grid) as a QTableView. Rows,
// titles, widths and the current cell come from the model; clicks on cells, titles and the
// ellipsis button, the wheel over a data grid and every key go to the model's grid inputs.

#include <memory>

#include "qt/canvas_painter.h"
#include "qt/control_view.h"

class GridCellDelegate;
class GridTableModel;
class QTableView;
class QWheelEvent;
class TColumn;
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
  // Whether the column's current cell shows an ellipsis button (its grid's edit-button event)
  // or a drop-down button (its pick list).
  bool hasEllipsis(int column) const;
  bool hasPickList(int column) const;
  // The column's width in pixels (the design's, or the platform's default).
  int columnWidth(int column) const;
  // The ellipsis button inside a cell rectangle.
  static QRect ellipsisRect(const QRect& cell);
  // True once the form is gone: painting stops reading the grid.
  bool detached() const;

 private:
  // The data grid's column, or nullptr for other grids.
  TColumn* column(int index) const;
  bool cellButtons() const;
  // Drops the pick list below the cell; the item chosen goes to the model grid.
  void showPickList(int column, const QRect& cell);
  // The wheel over a data grid moves its record, a row per notch, through the model.
  bool wheelInput(QWheelEvent* event);

  TCustomGrid& m_grid;
  QTableView* m_widget;
  GridTableModel* m_model;
  GridCellDelegate* m_delegate;
  CanvasPainter m_painter;
  int m_shownRow = -2;
  int m_shownColumn = -2;
  // The part of a wheel notch turned so far.
  int m_wheelDelta = 0;
};
