#pragma once
// MultiPickDialog: the rows of a list with a tick each; OK returns the list text of the ticked
// rows' keys, Cancel nothing.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_service.h"

class QStandardItemModel;
class QTableView;

class MultiPickDialog : public QDialog {
 public:
  MultiPickDialog(const MultiPickRequest& request, QWidget* parent);

  // Ticks or clears a row, or every row.
  void setTicked(int row, bool ticked);
  void setAllTicked(bool ticked);
  bool ticked(int row) const;
  // The list text of the ticked rows.
  std::string listText() const;
  QTableView* table() const { return m_table; }

  std::optional<std::string> pick();

 private:
  QTableView* m_table;
  QStandardItemModel* m_rows;
  std::vector<std::string> m_keys;
};
