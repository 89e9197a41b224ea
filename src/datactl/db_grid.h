#pragma once
// TDBGrid: a data-aware grid with one row per record of its data source's data set and one
// column per TColumn. It keeps the selected column and the in-place editor of the selected
// cell, and gives the user's actions their meaning:
// - a typed character (after OnKeyDown and OnKeyPress passed it) on an editable cell puts the
//   data set into edit through the data source's auto-edit and opens the editor with the
//   cell's edit text selected, which the character then replaces; the text is pending until
//   the cell is left, the row is left or posted, or the grid loses the focus;
// - changing the selected column (a click, Tab, Left/Right, or code through SelectedIndex or
//   SelectedField) writes the pending text through the field's SetText, runs OnColExit of the
//   old column (raising keeps the column), closes the editor and runs OnColEnter of the new
//   one; no editor opens;
// - Tab from the last visible column goes to the first one of the next row; from the last row
//   it moves the focus out of the grid (Shift+Tab the same way backwards);
// - Up/Down, PgUp/PgDn (a page of rows), Ctrl+Home/Ctrl+End (the first and last rows; plain
//   Home/End too in a row-selecting grid), the mouse wheel (a row per notch) and clicks move the
//   record (posting a row left in edit or insert); Down on the last row appends, Insert
//   inserts, Ctrl+Delete deletes after "Excluir o registro?" (Yes/No) when dgConfirmDelete is
//   on; Escape drops the editor's pending text, or else cancels the row;
// - every move to another row and every new row the user starts runs OnRowExit first, which
//   may refuse it.

#include <functional>
#include <memory>
#include <string>

#include "datactl/db_column.h"
#include "ui/custom_grid.h"
#include "ui/events.h"

class TDataSet;
class TDataSource;
class TField;
class TGridDataLink;

class TDBGrid : public TCustomGrid {
 public:
  COMPONENT_CLASS(TDBGrid, TCustomGrid)
  explicit TDBGrid(TComponent* owner);
  ~TDBGrid() override;

  using TDBGridClickEvent = std::function<void(TColumn* Column)>;
  using TDrawColumnCellEvent = std::function<void(TObject* Sender, const TRect& Rect, int DataCol,
                                                  TColumn* Column, TGridDrawState State)>;

  // The selected column is about to be left (may raise: the column stays selected).
  TNotifyEvent OnColExit;
  // The user is about to leave the current record through the grid, for another row or a new
  // one. May raise: nothing moves, and the record keeps its state and any pending text.
  TNotifyEvent OnRowExit;
  // A column has been selected.
  TNotifyEvent OnColEnter;
  // A data cell was clicked (after the column change the click made).
  TDBGridClickEvent OnCellClick;
  // A column title was clicked.
  TDBGridClickEvent OnTitleClick;
  // The ellipsis button of the selected cell was pressed.
  TNotifyEvent OnEditButtonClick;
  // A data cell is drawn, after the default drawing when DefaultDrawing is on; the fields read
  // the values of the cell's row meanwhile.
  TDrawColumnCellEvent OnDrawColumnCell;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* source);
  // The data source's data set, or nullptr.
  TDataSet* DataSet() const;

  TDBGridColumns& Columns() { return m_columns; }
  const TDBGridColumns& Columns() const { return m_columns; }
  // The selected column and its field (nullptr when there is none).
  TColumn* SelectedColumn() const;
  TField* SelectedField() const;
  // Selects the column bound to field, as SetSelectedIndex does; a field without a column
  // changes nothing.
  void SetSelectedField(TField* field);
  // Selects a column by code: the column change of a user's move, without opening an editor.
  // Throws EInvalidOperation for an index out of range; an invisible column is not selected.
  void SetSelectedIndex(int column) override;

  // Opening shows the selected cell's edit text in the editor (when the cell can be edited);
  // closing writes the pending text into the field first.
  void SetEditorMode(bool open) override;
  // Whether the editor holds text not yet written into the field.
  bool EditorModified() const { return m_editorModified; }
  // Writes the editor's pending text into the selected column's field through its SetText, as
  // leaving the cell does; the editor stays open. Nothing happens without pending text.
  void WriteEditorText();
  // A user's pick in the drop-down list of the selected cell's pick list: auto-edits the row
  // and opens the editor when needed, then the editor holds the item (pending like typed text).
  // Does nothing on a cell that cannot be edited or has no pick list; throws EInvalidOperation
  // for an index out of range.
  void UserPickListItem(int index) override;
  // The pick list of the selected column when it shows one, otherwise empty.
  std::vector<std::string> SelectedPickList() const override;

  // Fills the cell with Canvas's brush and writes the field's display text.
  void DefaultDrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column,
                             TGridDrawState State);

  // --- the grid model ---
  int ColumnCount() const override { return m_columns.Count(); }
  // The records, the one being inserted included.
  int RowCount() const override;
  int CurrentRow() const override;
  std::string ColumnTitle(int column) const override;
  bool ColumnVisible(int column) const override;
  // The field's display text in that row.
  std::string CellText(int row, int column) const override;

  // --- user input ---
  void UserSelectCell(int row, int column) override;
  // A click on a row of a row-selecting grid: the record moves there, then OnCellClick runs
  // with the selected column.
  void UserSelectRow(int row) override;
  void UserTitleClick(int column) override;
  void UserEditButtonClick() override;
  // Moves the record by `notches` rows, as far as the first or last row.
  void UserWheel(int notches) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void KeyPressText(char32_t character) override;

  // The grid loses the focus: the pending text is written (an untouched inserted row is
  // cancelled instead when dgCancelOnExit is on); after OnExit the editor closes.
  void UpdateDataLink() override;
  void AfterExit() override;

  void DrawCell(int row, int column, const TRect& rect, TGridDrawState state) override;

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void Loaded() override;

 private:
  friend class TGridDataLink;
  friend class TDBGridColumns;

  // Notifications of the data link.
  void linkActiveChanged();
  void linkRecordChanged(TField* field);
  void linkDataSetChanged();
  void linkLayoutChanged();
  void linkForget();
  // The column list changed: the selection is kept on a visible column.
  void columnsChanged();

  // Whether the selected cell may be edited now (editing on, grid and column not read-only,
  // field writable).
  bool canEditCell() const;
  // Whether rows may be added or removed through the grid.
  bool canChangeRows() const;
  void openEditor();
  void closeEditor();
  // Applies a change to the editor's text, opening the editor (and auto-editing the row) when
  // it is closed. Does nothing when the cell cannot be edited or the row cannot be put in edit.
  template <class Change>
  void editText(Change change);
  // The pending text goes into the field (called by the data link's update).
  void storeEditorText();

  // The selection moves to another column (the events around it).
  void changeColumn(int column);
  // The next visible column after `from` in direction step, or -1.
  int nextVisibleColumn(int from, int step) const;
  // The user leaves the current row: runs OnRowExit, which may refuse.
  void leaveRow();
  // The user moves to grid row `row`: the row is left (leaveRow), then the record moves there.
  void moveToRow(int row);
  // The record moves to grid row `row`, posting (or cancelling an untouched) row in edit first.
  void moveRecord(int row);
  // The user moves by `rows` rows, stopping at the first or last row.
  void moveBy(int rows);
  void tabMove(bool forward);
  void appendRow();
  void insertRow();
  void deleteRow();
  // Returns true when the key did something.
  bool escape();

  // The stored record grid row `row` shows, or -1 for the record being edited or inserted
  // (whose values are the edit buffer).
  int storedIndexOfRow(int row) const;
  void checkRow(int row) const;

  std::unique_ptr<TGridDataLink> m_link;
  TDBGridColumns m_columns;
  std::string m_dataSourceName;
  bool m_editorModified = false;
};
