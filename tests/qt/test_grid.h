#pragma once
// TestGrid: a model grid of names and flags whose flag column draws the form's check-box
// images, as the register's grids do: the cell filled, then the ticked image for "S" or the
// empty one for "N", 30 pixels from the cell's left edge; any other value leaves it empty.

#include <string>
#include <vector>

#include "ui/custom_grid.h"

namespace qttest {

class TestGrid : public TCustomGrid {
 public:
  TestGrid(TComponent* owner, std::vector<std::string>& events);

  std::vector<std::pair<std::string, std::string>> rows = {{"ICMS", "S"}, {"ISS", "N"}, {"IPI", ""}};
  int currentRow = 0;

  int ColumnCount() const override { return 2; }
  int RowCount() const override { return int(rows.size()); }
  int CurrentRow() const override { return currentRow; }
  std::string ColumnTitle(int column) const override;
  bool ColumnVisible(int) const override { return true; }
  std::string CellText(int row, int column) const override;

  void UserSelectCell(int row, int column) override;
  void UserSelectRow(int row) override;
  void UserTitleClick(int column) override;
  void UserEditButtonClick() override;
  void KeyPress(char& Key) override;
  void DrawCell(int row, int column, const TRect& rect, TGridDrawState state) override;

 private:
  std::vector<std::string>& m_events;
};

}  // namespace qttest
