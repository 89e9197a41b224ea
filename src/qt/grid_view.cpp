/*
 * Mirrors a model grid in a QTableView and turns clicks and wheel turns into model input. sync
 * copies options, widths and the current cell from the grid to the widget; handleInput goes the
 * other way, running UserInput calls through the form's input() instead of selecting cells in Qt.
 * The column helpers look up a data grid's column and fall back to a default width or to no button
 * for other grids, so both kinds share the same code.
 */
#include "qt/grid_view.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QWheelEvent>

#include "datactl/db_column.h"
#include "datactl/db_grid.h"
#include "qt/form_view.h"
#include "qt/grid_cell_delegate.h"
#include "qt/grid_table_model.h"
#include "qt/qt_look.h"
#include "ui/application.h"
#include "ui/custom_grid.h"
#include "ui/form.h"
#include "ui/user_input.h"

namespace {

// The platform's default column width.
constexpr int kDefaultColumnWidth = 64;

}  // namespace

// m_widget has to stay declared ahead of m_model and m_delegate: it is their Qt parent, and
// members are initialised in declaration order.
GridView::GridView(TCustomGrid& grid, FormView& form, QWidget* host)
    : ControlView(grid, form),
      m_grid(grid),
      m_widget(new QTableView(host)),
      m_model(new GridTableModel(grid, m_widget)),
      m_delegate(new GridCellDelegate(*this, m_widget)),
      m_painter(form.form()) {
  m_widget->setModel(m_model);
  m_widget->setItemDelegate(m_delegate);
  // Qt's own editing, selection and tab navigation are off, so the current cell is kept in the
  // model grid alone.
  m_widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_widget->setSelectionMode(QAbstractItemView::NoSelection);
  m_widget->setFocusPolicy(Qt::ClickFocus);
  m_widget->setContextMenuPolicy(Qt::NoContextMenu);
  m_widget->setTabKeyNavigation(false);
  m_widget->setWordWrap(false);
  m_widget->horizontalHeader()->setHighlightSections(false);
  m_widget->horizontalHeader()->setSectionsClickable(false);
  m_widget->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_widget->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_widget->verticalHeader()->setFixedWidth(12);
  m_widget->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // A scroll area gets its mouse events on its viewport, and both headers are scroll areas too.
  // The viewports are therefore registered as parts, and handleInput tells them apart by pointer.
  form.registerPart(m_widget->viewport(), this);
  form.registerPart(m_widget->horizontalHeader(), this);
  form.registerPart(m_widget->horizontalHeader()->viewport(), this);
  form.registerPart(m_widget->verticalHeader(), this);
  form.registerPart(m_widget->verticalHeader()->viewport(), this);
}

// The table model is a child of the widget, not of this view, so it may outlive the view and has
// to stop reading the grid here.
GridView::~GridView() { m_model->detach(); }

QWidget* GridView::widget() const { return m_widget; }

bool GridView::detached() const { return form().dead(); }

// A DefaultRowHeight of 17 gives 18 pixels. The floor of 8 matches the minimum section size that
// sync sets.
int GridView::rowHeight() const { return std::max(8, m_grid.DefaultRowHeight + 1); }

bool GridView::gridFocused() const {
  return !form().dead() && form().form().ActiveControl() == &m_grid;
}

// Returns nullptr for a grid that is not a TDBGrid and for an index out of range. Callers rely on
// that as their test for a data grid column.
TColumn* GridView::column(int index) const {
  auto* grid = dynamic_cast<TDBGrid*>(&m_grid);
  if (!grid || index < 0 || index >= grid->Columns().Count()) return nullptr;
  return grid->Columns()[index];
}

int GridView::columnWidth(int index) const {
  const TColumn* c = column(index);
  return c ? c->Width : kDefaultColumnWidth;
}

bool GridView::cellButtons() const { return m_grid.HasOption(dgEditing) && !m_grid.ReadOnly; }

bool GridView::hasEllipsis(int index) const {
  const TColumn* c = column(index);
  return c && cellButtons() && !c->ReadOnly && c->ButtonStyle == cbsEllipsis;
}

bool GridView::hasPickList(int index) const {
  const TColumn* c = column(index);
  return c && cellButtons() && !c->ReadOnly && c->ShowsPickList();
}

void GridView::showPickList(int index, const QRect& cell) {
  const TColumn* c = column(index);
  if (!c) return;
  QMenu menu(m_widget);
  for (int i = 0; i < c->PickList.Count(); ++i) {
    // The item's position travels with the action, so two entries with the same text still give
    // different choices.
    menu.addAction(qtb::toQString(c->PickList[i]))->setData(i);
  }
  QAction* chosen = menu.exec(m_widget->viewport()->mapToGlobal(cell.bottomLeft()));
  if (!chosen) return;
  const int item = chosen->data().toInt();
  // The unchecked cast holds because column() returned a column, which it does just for a TDBGrid.
  auto* grid = static_cast<TDBGrid*>(&m_grid);
  TForm& f = form().form();
  form().input([&] { Application->RunInput(&f, [&] { grid->UserPickListItem(item); }); });
}

// QRect::right() is the last pixel inside, hence the + 1. A cell at x 100 and 64 wide has right()
// 163, so the button starts at 148 and covers 16 pixels. A cell narrower than 16 is all button.
QRect GridView::ellipsisRect(const QRect& cell) {
  const int w = std::min(16, cell.width());
  return QRect(cell.right() + 1 - w, cell.top(), w, cell.height());
}

void GridView::sync() {
  syncCommon(true);
  // The model takes its new shape first, because the column and scroll steps below address its
  // rows and columns.
  m_model->refresh();
  const bool titles = m_grid.HasOption(dgTitles);
  // Hidden equal to wanted means the two disagree. isHidden() is used because isVisible() would
  // also be false while the window itself is not shown.
  if (m_widget->horizontalHeader()->isHidden() == titles) m_widget->horizontalHeader()->setVisible(titles);
  const bool indicator = m_grid.HasOption(dgIndicator);
  if (m_widget->verticalHeader()->isHidden() == indicator) m_widget->verticalHeader()->setVisible(indicator);
  const bool lines = m_grid.HasOption(dgColLines) || m_grid.HasOption(dgRowLines);
  if (m_widget->showGrid() != lines) m_widget->setShowGrid(lines);
  if (m_widget->verticalHeader()->defaultSectionSize() != rowHeight()) {
    // The header's own minimum can be larger than a short row, so it is lowered before the row
    // height is set.
    m_widget->verticalHeader()->setMinimumSectionSize(8);
    m_widget->verticalHeader()->setDefaultSectionSize(rowHeight());
  }
  const QFont titleFont = qtb::toQFont(m_grid.TitleFont);
  if (m_widget->horizontalHeader()->font() != titleFont) m_widget->horizontalHeader()->setFont(titleFont);
  for (int c = 0; c < m_grid.ColumnCount(); ++c) {
    const bool hidden = !m_grid.ColumnVisible(c);
    if (m_widget->isColumnHidden(c) != hidden) m_widget->setColumnHidden(c, hidden);
    // Qt reports width 0 for a hidden column, so its width is written again on each sync; Qt keeps
    // it for when the column is shown.
    if (m_widget->columnWidth(c) != columnWidth(c)) m_widget->setColumnWidth(c, columnWidth(c));
  }
  // Keep the current cell in sight when it moved.
  const int row = m_grid.CurrentRow();
  const int column = m_grid.SelectedIndex();
  // Scrolling just on a change leaves the user's own scrolling alone on other syncs. The start
  // value of -2 is no valid position, so the first valid current cell is scrolled to.
  if ((row != m_shownRow || column != m_shownColumn) && row >= 0 && row < m_model->rowCount() &&
      column >= 0 && column < m_model->columnCount()) {
    m_widget->scrollTo(m_model->index(row, column));
  }
  m_shownRow = row;
  m_shownColumn = column;
}

bool GridView::handleInput(QObject* part, QEvent* event) {
  // Qt sends a double click in place of the second press, so it has to count as a press or fast
  // clicking would lose input.
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  TForm& f = form().form();
  const std::string name = m_grid.Name;
  if (part == m_widget->viewport() && press) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return true;
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index = m_widget->indexAt(at);
    if (!index.isValid()) {
      form().input([&] { UserInput::Focus(f, &m_grid); });
      return true;
    }
    // Buttons work in the current cell only: a click at the right edge of another cell selects
    // that cell, and the next one there presses the button. The ellipsis goes before the pick
    // list.
    const bool onCurrent = index.row() == m_grid.CurrentRow() && index.column() == m_grid.SelectedIndex();
    const QRect cell = m_widget->visualRect(index);
    const bool onButton = onCurrent && ellipsisRect(cell).contains(at);
    if (onButton && hasEllipsis(index.column())) {
      form().input([&] { UserInput::GridEditButton(f, name); });
    } else if (onButton && hasPickList(index.column())) {
      showPickList(index.column(), cell);
    } else {
      // Plain numbers are captured because a QModelIndex is not valid across a model reset, which
      // refresh() may cause.
      const int row = index.row();
      const int column = index.column();
      form().input([&] { UserInput::GridSelectCell(f, name, row, column); });
    }
    return true;
  }
  if (part == m_widget->horizontalHeader()->viewport() || part == m_widget->horizontalHeader()) {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Past the last column logicalIndexAt gives -1; the release is then consumed without a title
      // click.
      const int column = m_widget->horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
      if (mouse->button() == Qt::LeftButton && column >= 0) {
        form().input([&] { UserInput::GridTitleClick(f, name, column); });
      }
      return true;
    }
    return swallowsInput(event);
  }
  if (event->type() == QEvent::Wheel) return wheelInput(static_cast<QWheelEvent*>(event));
  return swallowsInput(event);
}

bool GridView::wheelInput(QWheelEvent* event) {
  // Only a data grid moves its record by the wheel; other grids just scroll.
  if (!dynamic_cast<TDBGrid*>(&m_grid)) return false;
  // Fine-grained wheels send parts of a notch: they add up to whole rows.
  m_wheelDelta += event->angleDelta().y();
  // Division truncates toward zero, so the remainder keeps its sign. Three turns of 50 add up to
  // 150: the third gives one notch of 120 and leaves 30. Turning back by 150 from zero gives -1
  // and leaves -30.
  const int notches = m_wheelDelta / QWheelEvent::DefaultDeltasPerStep;
  m_wheelDelta -= notches * QWheelEvent::DefaultDeltasPerStep;
  if (notches != 0) {
    TForm& f = form().form();
    const std::string name = m_grid.Name;
    // Turning the wheel away from the user goes up the list.
    form().input([&] { UserInput::GridWheel(f, name, -notches); });
  }
  return true;
}
