/*
 * Presents the model grid to Qt as a flat, read-only table. Texts are read from the grid on
 * request, while the row and column counts are kept from the last refresh(), which must run after
 * the grid changes. Once detached, the grid is not touched any more.
 */
#include "qt/grid_table_model.h"

#include "qt/qt_look.h"
#include "ui/custom_grid.h"

GridTableModel::GridTableModel(TCustomGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid), m_rows(grid.RowCount()), m_columns(grid.ColumnCount()) {}

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int GridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_columns;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (m_detached || role != Qt::DisplayRole || !index.isValid()) return {};
  // Checked against the live grid, since the kept counts may be larger by now.
  if (index.row() >= m_grid.RowCount() || index.column() >= m_grid.ColumnCount()) return {};
  return qtb::toQString(m_grid.CellText(index.row(), index.column()));
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (m_detached || role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    if (section >= m_grid.ColumnCount()) return {};
    return qtb::toQString(m_grid.ColumnTitle(section));
  }
  // The indicator column marks the current row.
  if (section == m_grid.CurrentRow()) return QStringLiteral("▶");
  return QString();
}

void GridTableModel::refresh() {
  if (m_detached) return;
  const int rows = m_grid.RowCount();
  const int columns = m_grid.ColumnCount();
  // A reset makes views drop their selection and indexes, so it is used only when the shape
  // changes. The new counts must be stored between the begin and end calls.
  if (rows != m_rows || columns != m_columns) {
    beginResetModel();
    m_rows = rows;
    m_columns = columns;
    endResetModel();
    return;
  }
  if (m_rows > 0 && m_columns > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
  if (m_columns > 0) emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
  // Repaints the current-row mark, which may have moved.
  if (m_rows > 0) emit headerDataChanged(Qt::Vertical, 0, m_rows - 1);
}
