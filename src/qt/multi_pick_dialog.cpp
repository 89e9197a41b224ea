/*
 * Lets the user tick rows of a table and returns the ticked keys as one list text. The constructor
 * fills the table and ticks the rows named in the current list; pick() runs the dialog and reads
 * the ticks back. m_keys holds one key per table row at the same index, so rows must not be
 * sorted, inserted or removed on one side alone.
 */
#include "qt/multi_pick_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

#include "qt/pick_list_text.h"
#include "qt/qt_look.h"

MultiPickDialog::MultiPickDialog(const MultiPickRequest& request, QWidget* parent)
    : QDialog(parent), m_table(new QTableView(this)), m_rows(new QStandardItemModel(this)) {
  setWindowTitle(qtb::toQString(request.title));
  setObjectName(QStringLiteral("MultiPickDialog"));
  // Column 0 serves as the key when no column has the key field's name.
  int keyColumn = 0;
  std::vector<int> shown;
  for (int c = 0; c < int(request.columns.size()); ++c) {
    const DialogColumn& column = request.columns[std::size_t(c)];
    if (column.fieldName == request.keyField) keyColumn = c;
    // The key column is shown even when it is marked invisible. Shown holds request indexes by
    // table column: with the key at 0 and visible columns 1 and 3, it is 0, 1, 3.
    if (column.visible || column.fieldName == request.keyField) shown.push_back(c);
  }
  m_rows->setColumnCount(int(shown.size()));
  for (int i = 0; i < int(shown.size()); ++i) {
    const DialogColumn& column = request.columns[std::size_t(shown[std::size_t(i)])];
    m_rows->setHeaderData(i, Qt::Horizontal, qtb::toQString(column.title.empty() ? column.fieldName : column.title));
  }
  for (const std::vector<std::string>& row : request.rows) {
    // A row too short to have the key column still adds an empty key, which keeps m_keys aligned
    // with the rows.
    m_keys.push_back(keyColumn < int(row.size()) ? row[std::size_t(keyColumn)] : std::string());
  }
  // The keys have to be complete before this call, as the current list is matched against them.
  const std::set<std::string> chosen = qtb::chosenKeys(request.currentList, m_keys);
  for (std::size_t r = 0; r < request.rows.size(); ++r) {
    QList<QStandardItem*> items;
    for (int i = 0; i < int(shown.size()); ++i) {
      const int c = shown[std::size_t(i)];
      const std::vector<std::string>& row = request.rows[r];
      auto* item = new QStandardItem(c < int(row.size()) ? qtb::toQString(row[std::size_t(c)]) : QString());
      item->setEditable(false);
      // The tick sits in the first shown column, which is where setTicked and ticked look for it.
      if (i == 0) {
        item->setCheckable(true);
        item->setCheckState(chosen.count(m_keys[r]) ? Qt::Checked : Qt::Unchecked);
      }
      items.append(item);
    }
    // The model takes ownership of the items here.
    m_rows->appendRow(items);
  }
  m_table->setModel(m_rows);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  // A double click anywhere in a row flips its tick, so the small check box need not be hit.
  connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    setTicked(index.row(), !ticked(index.row()));
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_table, 1);
  auto* marks = new QHBoxLayout;
  auto* all = new QPushButton(QStringLiteral("Marcar &todos"), this);
  auto* none = new QPushButton(QStringLiteral("&Desmarcar todos"), this);
  marks->addWidget(all);
  marks->addWidget(none);
  marks->addStretch(1);
  layout->addLayout(marks);
  connect(all, &QPushButton::clicked, this, [this] { setAllTicked(true); });
  connect(none, &QPushButton::clicked, this, [this] { setAllTicked(false); });
  auto* buttons = new QDialogButtonBox(this);
  // The roles, not the captions, make the button box emit accepted or rejected.
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(480, 400);
}

void MultiPickDialog::setTicked(int row, bool on) {
  // item() gives null for a row outside the table, so such a call does nothing.
  if (QStandardItem* item = m_rows->item(row, 0)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void MultiPickDialog::setAllTicked(bool on) {
  for (int r = 0; r < m_rows->rowCount(); ++r) setTicked(r, on);
}

bool MultiPickDialog::ticked(int row) const {
  const QStandardItem* item = m_rows->item(row, 0);
  return item && item->checkState() == Qt::Checked;
}

// Ticks are gathered by key, not by row: if two rows share a key, ticking either one is enough to
// choose it.
std::string MultiPickDialog::listText() const {
  std::set<std::string> chosen;
  for (int r = 0; r < m_rows->rowCount(); ++r) {
    if (ticked(r)) chosen.insert(m_keys[std::size_t(r)]);
  }
  return qtb::listTextFor(chosen, m_keys);
}

std::optional<std::string> MultiPickDialog::pick() {
  // Cancelling gives no value at all, while accepting with nothing ticked still returns a text, so
  // the caller can tell the two apart.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return listText();
}
