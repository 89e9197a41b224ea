/*
 * Painting a cell takes two stages: the model grid records its drawing operations on its own
 * canvas, then these are replayed on Qt's painter. The canvas is shared by all cells, so it is
 * cleared before and after each one. The in-place editor and the button are painted afterwards,
 * over the replayed content, and only in the current cell.
 */
#include "qt/grid_cell_delegate.h"

#include <QFontMetrics>
#include <QPainter>

#include "base/utf8.h"
#include "qt/grid_view.h"
#include "qt/qt_look.h"
#include "ui/custom_grid.h"

GridCellDelegate::GridCellDelegate(GridView& view, QObject* parent)
    : QStyledItemDelegate(parent), m_view(view) {}

QSize GridCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return QSize(64, m_view.rowHeight());
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  if (m_view.detached()) return;
  TCustomGrid& grid = m_view.grid();
  const int row = index.row();
  const int column = index.column();
  // The table model reports the counts of its last refresh, so Qt may ask for a cell the grid no
  // longer has.
  if (row >= grid.RowCount() || column >= grid.ColumnCount()) return;
  const QRect r = option.rect;
  // The right and bottom edges are exclusive here, unlike QRect::right(): left 10 and width 50
  // give 60, not 59.
  const TRect rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  const bool currentRow = row == grid.CurrentRow();
  const bool currentCell = currentRow && column == grid.SelectedIndex();
  TGridDrawState state = 0;
  if (currentCell && (m_view.gridFocused() || grid.HasOption(dgAlwaysShowSelection))) {
    state |= gdSelected;
    if (m_view.gridFocused()) state |= gdFocused;
  }
  // Row selection marks the current row even without the focus, unlike the single cell above.
  if (currentRow && grid.HasOption(dgRowSelect)) state |= gdSelected;
  grid.Canvas.ClearOperations();
  try {
    grid.DrawCell(row, column, rect, state);
  } catch (...) {
    // A failing drawing handler leaves the cell as far as it got; painting must go on.
  }
  m_view.painter().replay(*painter, grid.Canvas.Operations(), r, option.font);
  grid.Canvas.ClearOperations();

  if (currentCell && grid.EditorMode()) {
    // The in-place editor: its text with the selection and the caret.
    painter->save();
    painter->fillRect(r.adjusted(0, 0, -1, -1), Qt::white);
    const QFontMetrics metrics(option.font);
    const std::u32string text = Utf8ToU32(grid.InplaceEditorText());
    const EditBuffer& editor = grid.InplaceEditor();
    // Offsets count code points, so the text is cut as UTF-32 and only the prefix is measured. The
    // 2 matches the left margin of drawText below.
    auto xAt = [&](int chars) {
      return r.left() + 2 + metrics.horizontalAdvance(qtb::toQString(U32ToUtf8(text.substr(0, std::size_t(std::max(0, chars))))));
    };
    // Centres the text vertically: height 20, ascent 12 and descent 4 put the baseline 14 below
    // the top, leaving 2 pixels on either side.
    const int baseline = r.top() + (r.height() + metrics.ascent() - metrics.descent()) / 2;
    if (editor.SelLength() > 0) {
      const int x0 = xAt(editor.SelStart());
      const int x1 = xAt(editor.SelStart() + editor.SelLength());
      painter->fillRect(QRect(x0, r.top() + 1, x1 - x0, r.height() - 2), QColor(0, 0, 128));
    }
    painter->setFont(option.font);
    painter->setPen(Qt::black);
    painter->drawText(QPoint(r.left() + 2, baseline), qtb::toQString(U32ToUtf8(text)));
    // The whole text is drawn again in white, clipped to the selection, so the glyphs land exactly
    // on the black ones. Clipping ends before the caret is drawn.
    if (editor.SelLength() > 0) {
      painter->setClipRect(QRect(xAt(editor.SelStart()), r.top(), xAt(editor.SelStart() + editor.SelLength()) - xAt(editor.SelStart()), r.height()));
      painter->setPen(Qt::white);
      painter->drawText(QPoint(r.left() + 2, baseline), qtb::toQString(U32ToUtf8(text)));
      painter->setClipping(false);
    }
    const int caret = xAt(editor.Caret());
    painter->setPen(Qt::black);
    painter->drawLine(caret, r.top() + 2, caret, r.bottom() - 2);
    painter->restore();
  }
  const bool ellipsis = m_view.hasEllipsis(column);
  // A column with both an ellipsis and a pick list shows the ellipsis.
  if (currentCell && (ellipsis || m_view.hasPickList(column))) {
    const QRect button = m_view.ellipsisRect(r);
    painter->save();
    painter->fillRect(button, QColor(212, 208, 200));
    painter->setPen(QColor(128, 128, 128));
    painter->drawRect(button.adjusted(0, 0, -1, -1));
    painter->setPen(Qt::black);
    painter->drawText(button, Qt::AlignCenter, ellipsis ? QStringLiteral("...") : QStringLiteral("▾"));
    painter->restore();
  }
}
