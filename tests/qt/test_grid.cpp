/*
 * Serves a two-column grid from the rows vector and records user actions as text events that a
 * test can compare in order. Selecting a cell, clicking a title or pressing the edit button
 * appends to the caller's vector, which is held by reference and must outlive the grid. Selecting
 * a row just moves the current row and records nothing.
 */
#include "test_grid.h"

#include "ui/image.h"

namespace qttest {

TestGrid::TestGrid(TComponent* owner, std::vector<std::string>& events)
    : TCustomGrid(owner), m_events(events) {}

std::string TestGrid::ColumnTitle(int column) const { return column == 0 ? "Nome" : "Importa"; }

std::string TestGrid::CellText(int row, int column) const {
  const auto& r = rows[std::size_t(row)];
  return column == 0 ? r.first : r.second;
}

void TestGrid::UserSelectCell(int row, int column) {
  // The editor closes while the old row and column are still the selected ones.
  SetEditorMode(false);
  currentRow = row;
  SetSelectedIndex(column);
  m_events.push_back("cell " + std::to_string(row) + " " + std::to_string(column));
}

void TestGrid::UserSelectRow(int row) { currentRow = row; }

void TestGrid::UserTitleClick(int column) { m_events.push_back("title " + std::to_string(column)); }

void TestGrid::UserEditButtonClick() { m_events.push_back("button"); }

void TestGrid::KeyPress(char& Key) {
  // The name column takes typing into its in-place editor.
  if (SelectedIndex() != 0 || Key < ' ') return;
  if (!EditorMode()) {
    SetEditorMode(true);
    // The first key starts from an empty text instead of the cell's value.
    SetInplaceEditorText("");
  }
  InplaceEditor().Type(char32_t(static_cast<unsigned char>(Key)));
}

void TestGrid::DrawCell(int row, int column, const TRect& rect, TGridDrawState state) {
  if (column != 1) {
    TCustomGrid::DrawCell(row, column, rect, state);
    return;
  }
  // The fill comes first, since it would paint over the image.
  Canvas.Brush.Color = Color;
  Canvas.FillRect(rect);
  const std::string& flag = rows[std::size_t(row)].second;
  const char* image = flag == "S" ? "imgCheck" : flag == "N" ? "imgUncheck" : nullptr;
  if (image) Canvas.Draw(rect.Left + 30, rect.Top, dynamic_cast<TImage*>(Owner()->FindComponent(image)));
}

}  // namespace qttest
