/*
 * Lets the user pick one row from a table narrowed by a filter text. The rows go into a source
 * model in the order given, and a proxy model in front of it does the filtering, so the table's
 * row numbers differ from the caller's. setCurrentRow and currentRow translate between the two.
 * OK, Enter and a double click accept only while there is a current row; otherwise the dialog
 * stays open.
 */
#include "qt/search_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include "qt/qt_look.h"
#include "qt/search_frame.h"

SearchDialog::SearchDialog(const std::string& title, const std::vector<DialogColumn>& columns,
                           const std::vector<std::vector<std::string>>& rows, QWidget* parent)
    : QDialog(parent),
      m_filter(new QLineEdit(this)),
      m_table(new QTableView(this)),
      m_rows(new QStandardItemModel(this)),
      m_filtered(new QSortFilterProxyModel(this)) {
  setObjectName(QStringLiteral("SearchDialog"));
  QDialogButtonBox* buttons = buildSearchFrame(*this, title, m_filter, m_table);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { if (currentRow()) accept(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  const std::vector<int> shown = shownColumns(columns);
  // The column count comes first, because the model rejects header data for a column it does not
  // have.
  m_rows->setColumnCount(int(shown.size()));
  for (int i = 0; i < int(shown.size()); ++i) {
    m_rows->setHeaderData(i, Qt::Horizontal, columnHeading(columns[std::size_t(shown[std::size_t(i)])]));
  }
  for (const std::vector<std::string>& row : rows) {
    QList<QStandardItem*> items;
    for (int c : shown) {
      // A row shorter than the column list gets empty cells, which keeps the later columns under
      // their own headings.
      auto* item = new QStandardItem(c < int(row.size()) ? qtb::toQString(row[std::size_t(c)]) : QString());
      item->setEditable(false);
      items.append(item);
    }
    m_rows->appendRow(items);
  }
  m_filtered->setSourceModel(m_rows);
  // Key column -1 makes the proxy search every column it holds; hidden columns were not copied
  // into the model, so they cannot match.
  m_filtered->setFilterKeyColumn(-1);
  m_filtered->setFilterCaseSensitivity(Qt::CaseInsensitive);
  m_table->setModel(m_filtered);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  // Set before fitColumns, which can only widen the dialog from here.
  resize(520, 380);
  fitColumns();
  connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_filtered->setFilterFixedString(text);
    // Selects the first match again after each change, so that Enter can pick it straight from the
    // filter.
    if (m_filtered->rowCount() > 0) m_table->selectRow(0);
  });
  connect(m_table, &QTableView::doubleClicked, this, [this] { if (currentRow()) accept(); });
  m_filter->installEventFilter(this);
  m_table->installEventFilter(this);
  if (m_filtered->rowCount() > 0) m_table->selectRow(0);
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (currentRow()) accept();
      // Consumed even when nothing is current, so that the key does not reach the dialog's default
      // button.
      return true;
    }
    // Up and Down in the filter move through the rows without leaving the filter.
    if (watched == m_filter && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
      const int count = m_filtered->rowCount();
      if (count == 0) return true;
      const QModelIndex current = m_table->currentIndex();
      // With no current row this starts at -1, so Down gives row 0, and Up gives max(0, -2) = 0
      // too. With 3 rows, Down on row 2 stays at min(2, 3) = 2.
      int row = current.isValid() ? current.row() : -1;
      row = key->key() == Qt::Key_Down ? std::min(count - 1, row + 1) : std::max(0, row - 1);
      m_table->selectRow(row);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void SearchDialog::fitColumns() {
  // Each column is as wide as its title and its widest text, up to a third of a wide screen;
  // the dialog grows to show them all where it can.
  constexpr int kWidest = 400;
  m_table->resizeColumnsToContents();
  int total = 0;
  for (int i = 0; i < m_rows->columnCount(); ++i) {
    const int width = std::min(m_table->columnWidth(i), kWidest);
    m_table->setColumnWidth(i, width);
    total += width;
  }
  const int frame = m_table->frameWidth() * 2 + m_table->verticalScrollBar()->sizeHint().width();
  const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
  // Columns of 150 and 700 pixels become 150 and 400, 550 in total; with 30 for frame, scroll bar
  // and margins the dialog needs 580 and grows from 520. Growth stops at 3 * 400 = 1200, but a
  // dialog already wider keeps its width.
  resize(std::max(width(), std::min(total + frame + margins.left() + margins.right(), 3 * kWidest)),
         height());
}

void SearchDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::FontChange) fitColumns();
}

void SearchDialog::setFilterText(const QString& text) { m_filter->setText(text); }

// An index out of range, or a row the filter hides, maps to an invalid index and leaves the
// selection as it was.
void SearchDialog::setCurrentRow(int row) {
  const QModelIndex source = m_rows->index(row, 0);
  const QModelIndex shown = m_filtered->mapFromSource(source);
  if (shown.isValid()) m_table->selectRow(shown.row());
}

// Prefers the selected row and falls back to the table's current cell. The result is mapped to the
// source model, whose row numbers are the positions in the constructor's rows.
std::optional<int> SearchDialog::currentRow() const {
  const QModelIndexList selected = m_table->selectionModel()->selectedRows();
  QModelIndex index = selected.isEmpty() ? m_table->currentIndex() : selected.first();
  if (!index.isValid()) return std::nullopt;
  return m_filtered->mapToSource(index).row();
}

int SearchDialog::visibleRowCount() const { return m_filtered->rowCount(); }

std::optional<int> SearchDialog::pick() {
  m_filter->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return currentRow();
}
