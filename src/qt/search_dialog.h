#pragma once
// SearchDialog: a table of rows with their column titles and a filter box above it. Typing
// into the filter keeps the rows that contain the text in any shown column; Enter or a double
// click picks the current row, Escape cancels. Used for lookups and for the record search.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_service.h"

class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

class SearchDialog : public QDialog {
 public:
  SearchDialog(const std::string& title, const std::vector<DialogColumn>& columns,
               const std::vector<std::vector<std::string>>& rows, QWidget* parent);

  // Sets the filter text (as if typed) and makes the first matching row current.
  void setFilterText(const QString& text);
  // Makes a row (index among all rows) current when it passes the filter.
  void setCurrentRow(int row);
  // The current row as an index among all rows, or nothing.
  std::optional<int> currentRow() const;
  // How many rows pass the filter.
  int visibleRowCount() const;
  QLineEdit* filterEdit() const { return m_filter; }
  QTableView* table() const { return m_table; }

  // Runs the dialog: the picked row, or nothing when cancelled.
  std::optional<int> pick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A new font (the form's) fits the columns again.
  void changeEvent(QEvent* event) override;

 private:
  // Makes every column as wide as its content and the dialog wide enough for them.
  void fitColumns();

  QLineEdit* m_filter;
  QTableView* m_table;
  QStandardItemModel* m_rows;
  QSortFilterProxyModel* m_filtered;
};
