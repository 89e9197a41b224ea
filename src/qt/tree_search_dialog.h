#pragma once
// TreeSearchDialog: the search dialog of a request shown as a tree: a filter box above a tree
// of the rows, following SearchTree. Typing into the filter keeps the branches of matching
// rows and opens them; Enter or a double click picks a row that may be picked and opens or
// closes any other; OK on a row that may not be picked shows the refusal and the dialog stays;
// Escape cancels.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_service.h"
#include "ui/search_tree.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class TreeSearchDialog : public QDialog {
 public:
  // Shows a refusal (an error message over the dialog).
  using Refuse = std::function<void(const std::string& text)>;
  // The request must have a tree shape.
  TreeSearchDialog(const SearchRequest& request, Refuse refuse, QWidget* parent);

  // Sets the filter text (as if typed) and makes the first matching row current.
  void setFilterText(const QString& text);
  // Makes a row current, opening the rows above it.
  void setCurrentRow(int row);
  // The current row, or nothing.
  std::optional<int> currentRow() const;
  // The rows on screen, in display order.
  std::vector<int> shownRows() const;
  QLineEdit* filterEdit() const { return m_filter; }
  QTreeWidget* tree() const { return m_tree; }
  QTreeWidgetItem* item(int row) const { return m_items[std::size_t(row)]; }

  // Runs the dialog: the picked row, or nothing when cancelled.
  std::optional<int> pick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildItems(const SearchRequest& request);
  // Copies the model's open and kept rows into the tree widget.
  void sync();
  void enter();
  void confirm();
  int rowOf(const QTreeWidgetItem* item) const;

  SearchTree m_model;
  std::string m_refusal;
  Refuse m_refuse;
  QLineEdit* m_filter;
  QTreeWidget* m_tree;
  std::vector<QTreeWidgetItem*> m_items;
  bool m_syncing = false;
};
