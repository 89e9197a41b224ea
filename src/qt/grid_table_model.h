#pragma once
// GridTableModel: the Qt item model over a model grid's rows and columns, so a QTableView can
// size, scroll and hit-test the cells. The cells themselves are painted by the grid's drawing
// hook (GridCellDelegate).

#include <QAbstractTableModel>

class TCustomGrid;

class GridTableModel : public QAbstractTableModel {
 public:
  explicit GridTableModel(TCustomGrid& grid, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Takes the grid's current shape: a reset when the number of rows or columns changed,
  // otherwise a repaint of every cell and title.
  void refresh();
  // Stops reading the grid (its form is gone).
  void detach() { m_detached = true; }

 private:
  TCustomGrid& m_grid;
  int m_rows = 0;
  int m_columns = 0;
  bool m_detached = false;
};
