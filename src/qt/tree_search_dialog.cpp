/*
 * Lets the user pick a row from a tree whose state lives in a SearchTree model. The filter and
 * Enter change the model first, and sync then copies its kept and expanded rows to the widget;
 * opening a row with the arrows goes the other way, from widget to model. m_syncing separates the
 * two directions. Each tree item carries its request row number, and m_items leads from that
 * number back to the item.
 */
#include "qt/tree_search_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "qt/qt_look.h"
#include "qt/search_frame.h"

// The request's tree must be present: value() throws when it is empty. The refusal text is kept
// here for confirm.
TreeSearchDialog::TreeSearchDialog(const SearchRequest& request, Refuse refuse, QWidget* parent)
    : QDialog(parent),
      m_model(request.tree.value(), request.columns, request.rows),
      m_refusal(request.tree->refusal),
      m_refuse(std::move(refuse)),
      m_filter(new QLineEdit(this)),
      m_tree(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("TreeSearchDialog"));
  QDialogButtonBox* buttons = buildSearchFrame(*this, request.title, m_filter, m_tree);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { confirm(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // Has to precede any sync, filter change or setCurrentRow, since they reach the rows through
  // m_items.
  buildItems(request);
  // The tree widget opens and closes rows by its arrows and keys; the model follows, and Enter
  // and double clicks are the model's.
  m_tree->setExpandsOnDoubleClick(false);
  m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tree->header()->setStretchLastSection(true);
  connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    // sync expands and collapses items too, which emits these same signals; the flag keeps them
    // from being fed back into the model.
    if (!m_syncing) m_model.Expand(rowOf(item));
  });
  connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (!m_syncing) m_model.Collapse(rowOf(item));
  });
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    m_tree->setCurrentItem(item);
    enter();
  });
  connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_model.SetFilter(text.toStdString());
    sync();
    for (int row : m_model.ShownRows()) {
      // A row can be shown without matching itself, for instance as the parent of a match, so the
      // search goes on to the first row that matches.
      if (m_model.Matches(row)) {
        m_tree->setCurrentItem(item(row));
        break;
      }
    }
  });
  m_filter->installEventFilter(this);
  m_tree->installEventFilter(this);
  sync();
  if (m_tree->topLevelItemCount() > 0) m_tree->setCurrentItem(m_tree->topLevelItem(0));
  resize(520, 420);
}

void TreeSearchDialog::buildItems(const SearchRequest& request) {
  const std::vector<int> shown = shownColumns(request.columns);
  QStringList titles;
  for (int c : shown) titles << columnHeading(request.columns[std::size_t(c)]);
  m_tree->setColumnCount(int(shown.size()));
  m_tree->setHeaderLabels(titles);
  m_items.resize(request.rows.size());
  for (std::size_t r = 0; r < request.rows.size(); ++r) {
    auto* item = new QTreeWidgetItem;
    const std::vector<std::string>& cells = request.rows[r];
    for (int i = 0; i < int(shown.size()); ++i) {
      const std::size_t c = std::size_t(shown[std::size_t(i)]);
      item->setText(i, c < cells.size() ? qtb::toQString(cells[c]) : QString());
    }
    // rowOf and shownBelow read the row number back from this role of column 0.
    item->setData(0, Qt::UserRole, int(r));
    // Rows that cannot be picked are the headings of their branches.
    if (!m_model.Selectable(int(r))) {
      QFont font = item->font(0);
      font.setBold(true);
      for (int i = 0; i < int(shown.size()); ++i) item->setFont(i, font);
    }
    m_items[r] = item;
  }
  // Linking waits until every item exists, because a row may come before its parent in the
  // request. Key -1 stands for the top level, and the tree owns the items once they are attached.
  for (int top : m_model.Children(-1)) m_tree->addTopLevelItem(item(top));
  for (int r = 0; r < m_model.RowCount(); ++r) {
    for (int child : m_model.Children(r)) item(r)->addChild(item(child));
  }
  for (int i = 0; i < int(shown.size()); ++i) {
    const int width = request.columns[std::size_t(shown[std::size_t(i)])].width;
    // A width of 10 gives 10 * 8 + 40 = 120 pixels, while 40 gives 360 and is cut to 320. A width
    // of 0 or less leaves the widget's default.
    if (width > 0) m_tree->setColumnWidth(i, std::min(width * 8 + 40, 320));
  }
}

int TreeSearchDialog::rowOf(const QTreeWidgetItem* item) const {
  return item->data(0, Qt::UserRole).toInt();
}

void TreeSearchDialog::sync() {
  m_syncing = true;
  for (int r = 0; r < m_model.RowCount(); ++r) {
    item(r)->setHidden(!m_model.Kept(r));
    item(r)->setExpanded(m_model.Expanded(r));
  }
  m_syncing = false;
}

bool TreeSearchDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      enter();
      return true;
    }
    // Up and Down in the filter move through the rows on screen without leaving the filter.
    if (watched == m_filter && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
      QTreeWidgetItem* current = m_tree->currentItem();
      QTreeWidgetItem* next = nullptr;
      if (!current) {
        const std::vector<int> rows = m_model.ShownRows();
        if (!rows.empty()) next = item(rows.front());
      } else {
        // At either end there is no next item, and the current one stays.
        next = key->key() == Qt::Key_Down ? m_tree->itemBelow(current) : m_tree->itemAbove(current);
      }
      if (next) m_tree->setCurrentItem(next);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The model decides what Enter means: a picked row closes the dialog, and any other result may
// have changed which rows are open, so the widget is synced.
void TreeSearchDialog::enter() {
  const std::optional<int> row = currentRow();
  if (!row) return;
  if (m_model.Enter(*row) == SearchTree::EnterResult::Picked) {
    accept();
    return;
  }
  sync();
}

// Unlike enter, OK does not open or close a row that cannot be selected; it reports the refusal,
// if a handler was given, and leaves the dialog open.
void TreeSearchDialog::confirm() {
  const std::optional<int> row = currentRow();
  if (!row) return;
  if (m_model.Selectable(*row)) {
    accept();
    return;
  }
  if (m_refuse) m_refuse(m_refusal);
}

void TreeSearchDialog::setFilterText(const QString& text) { m_filter->setText(text); }

// Reveal changes only the model, so sync must run before the item is made current. A row still not
// shown leaves the current item alone.
void TreeSearchDialog::setCurrentRow(int row) {
  m_model.Reveal(row);
  sync();
  if (m_model.Shown(row)) m_tree->setCurrentItem(item(row));
}

std::optional<int> TreeSearchDialog::currentRow() const {
  const QTreeWidgetItem* current = m_tree->currentItem();
  // The filter can hide the current item without clearing it, and a hidden row must not be picked.
  if (!current || current->isHidden()) return std::nullopt;
  return rowOf(current);
}

namespace {

// The widget's own view: rows not hidden, below open rows only.
void shownBelow(const QTreeWidgetItem* parent, std::vector<int>& rows) {
  for (int i = 0; i < parent->childCount(); ++i) {
    const QTreeWidgetItem* child = parent->child(i);
    if (child->isHidden()) continue;
    rows.push_back(child->data(0, Qt::UserRole).toInt());
    if (child->isExpanded()) shownBelow(child, rows);
  }
}

}  // namespace

std::vector<int> TreeSearchDialog::shownRows() const {
  std::vector<int> rows;
  shownBelow(m_tree->invisibleRootItem(), rows);
  return rows;
}

// The row is read after the dialog closes; the tree and its current item outlive exec.
std::optional<int> TreeSearchDialog::pick() {
  m_filter->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return currentRow();
}
