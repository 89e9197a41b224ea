#pragma once
// GridCellDelegate: paints every data cell of a grid through the model grid's drawing hook
// (DrawCell, which runs the form's cell-drawing handler), then the in-place editor and the
// ellipsis button of the current cell.

#include <QStyledItemDelegate>

class GridView;

class GridCellDelegate : public QStyledItemDelegate {
 public:
  GridCellDelegate(GridView& view, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  GridView& m_view;
};
