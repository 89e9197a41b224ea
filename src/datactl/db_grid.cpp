/*
 * Shows a data set's records as grid rows and keeps one in-place editor whose text stays pending
 * until it is written. Typed text goes through editText, the user's column changes through
 * changeColumn and row moves through moveRecord. Writing runs from WriteEditorText through the
 * link to storeEditorText, while the link's notifications come back to refresh or close the
 * editor. closeEditor discards pending text, so code that wants to keep it must write it first.
 */
#include "datactl/db_grid.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/design_loader.h"
#include "base/exceptions.h"
#include "dataset/data_link.h"
#include "dataset/data_set.h"
#include "dataset/data_source.h"
#include "dataset/field.h"
#include "ui/dialog_service.h"
#include "ui/form.h"

// The grid's link to its data source: every notification goes back to the grid.
class TGridDataLink : public TDataLink {
 public:
  explicit TGridDataLink(TDBGrid& grid) : m_grid(grid) {}

 protected:
  void ActiveChanged() override { m_grid.linkActiveChanged(); }
  void RecordChanged(TField* field) override { m_grid.linkRecordChanged(field); }
  void DataSetChanged() override { m_grid.linkDataSetChanged(); }
  void DataSetScrolled() override { m_grid.linkDataSetChanged(); }
  void LayoutChanged() override { m_grid.linkLayoutChanged(); }
  void UpdateData() override { m_grid.storeEditorText(); }
  void Forget() override { m_grid.linkForget(); }

 private:
  TDBGrid& m_grid;
};

TDBGrid::TDBGrid(TComponent* owner)
    : TCustomGrid(owner), m_link(std::make_unique<TGridDataLink>(*this)), m_columns(this) {}

// Defined here because the unique_ptr in the header needs the complete TGridDataLink to delete it.
TDBGrid::~TDBGrid() = default;

TDataSource* TDBGrid::DataSource() const { return m_link->DataSource(); }

void TDBGrid::SetDataSource(TDataSource* source) {
  if (source == m_link->DataSource()) return;
  m_link->SetDataSource(source);
  // Going from one open data set to another changes no activity, yet the fields are others.
  linkLayoutChanged();
}

TDataSet* TDBGrid::DataSet() const { return m_link->DataSet(); }

// The index is checked against the count because the base grid keeps 0 selected even when there
// are no columns.
TColumn* TDBGrid::SelectedColumn() const {
  const int selected = SelectedIndex();
  return selected >= 0 && selected < m_columns.Count() ? m_columns[selected] : nullptr;
}

TField* TDBGrid::SelectedField() const {
  const TColumn* column = SelectedColumn();
  return column ? column->Field() : nullptr;
}

void TDBGrid::SetSelectedField(TField* field) {
  const int column = m_columns.IndexOf(field);
  if (column >= 0) SetSelectedIndex(column);
}

void TDBGrid::SetSelectedIndex(int column) {
  if (!m_columns[column]->Visible) return;
  changeColumn(column);
}

void TDBGrid::SetEditorMode(bool open) {
  if (open) {
    if (!EditorMode() && canEditCell()) openEditor();
    return;
  }
  if (!EditorMode()) return;
  // If the field refuses the text, the exception leaves before closeEditor, so the editor stays
  // open with the text still pending.
  WriteEditorText();
  closeEditor();
}

void TDBGrid::WriteEditorText() {
  // Through the link, so that the field's change does not refresh the editor being written.
  if (EditorMode() && m_editorModified && m_link->Active()) m_link->UpdateRecord();
}

void TDBGrid::storeEditorText() {
  if (!EditorMode() || !m_editorModified) return;
  TField* field = SelectedField();
  if (!field) return;
  // A text the field refuses (a conversion error) stays pending in the editor.
  field->SetText(InplaceEditor().Text());
  m_editorModified = false;
}

void TDBGrid::UserPickListItem(int index) {
  const TColumn* column = SelectedColumn();
  if (!column || !column->ShowsPickList()) return;
  if (index < 0 || index >= column->PickList.Count()) {
    throw EInvalidOperation("A lista da coluna '" + column->FieldName + "' da grade '" + Name +
                            "' não tem o item " + std::to_string(index) + ".");
  }
  // The item is held in a string of its own, so it stays valid whatever happens to the column
  // while the row goes into edit.
  const std::string item = column->PickList[index];
  editText([&item](EditBuffer& editor) {
    editor.SetText(item);
    editor.SelectAll();
  });
}

std::vector<std::string> TDBGrid::SelectedPickList() const {
  const TColumn* column = SelectedColumn();
  if (!column || !column->ShowsPickList()) return {};
  return column->PickList.Items();
}

// --- editing ---

bool TDBGrid::canEditCell() const {
  if (!HasOption(dgEditing) || HasOption(dgRowSelect) || ReadOnly || !m_link->Active()) {
    return false;
  }
  const TColumn* column = SelectedColumn();
  if (!column || !column->Visible || column->ReadOnly) return false;
  const TField* field = column->Field();
  return field && !field->ReadOnly;
}

bool TDBGrid::canChangeRows() const {
  return HasOption(dgEditing) && !ReadOnly && m_link->Active();
}

// Needs a selected column with a field, so callers check canEditCell first. It does not put the
// row into edit: after F2 the data set keeps its state until editText makes the first change.
void TDBGrid::openEditor() {
  const TField* field = SelectedField();
  EditBuffer& editor = InplaceEditor();
  editor.SetMask(field->EditMask);
  // The same editor serves every cell, so the limit is set each time; a field that is not a string
  // passes 0 rather than inheriting the previous cell's size.
  editor.MaxLength = field->DataType() == FieldType::String ? field->Size : 0;
  editor.SetText(field->Text());
  editor.SelectAll();
  setEditorModeSilently(true);
  m_editorModified = false;
}

void TDBGrid::closeEditor() {
  // SetEditorMode(false) cannot be used here: it would write the pending text and then call
  // closeEditor again.
  setEditorModeSilently(false);
  m_editorModified = false;
  // No text of a closed editor lingers for a later reader.
  EditBuffer& editor = InplaceEditor();
  editor.SetMask("");
  editor.SetText("");
}

template <class Change>
void TDBGrid::editText(Change change) {
  if (!canEditCell()) return;
  // The row goes into edit first (the data source's auto-edit); the editor then opens on the
  // edited record's text.
  if (!m_link->Edit()) return;
  // Going into edit can notify the grid and close an editor that was open, so both the mode and
  // the cell are looked at again after Edit.
  if (!EditorMode()) {
    if (!canEditCell()) return;
    openEditor();
  }
  EditBuffer& editor = InplaceEditor();
  const std::string before = editor.EditText();
  change(editor);
  // Only a real difference marks the text as pending: Backspace in an empty editor changes nothing
  // and leaves the flag as it was.
  if (editor.EditText() != before) m_editorModified = true;
}

// --- columns and rows ---

void TDBGrid::changeColumn(int column) {
  if (column == SelectedIndex()) return;
  WriteEditorText();
  if (OnColExit) OnColExit(this);
  closeEditor();
  // The base method is named explicitly because this class's SetSelectedIndex calls changeColumn
  // and would recurse.
  TCustomGrid::SetSelectedIndex(column);
  if (OnColEnter) OnColEnter(this);
}

// The search starts beside `from`, not on it. With columns 0 and 2 visible and 1 hidden, from 0
// with step 1 gives 2; from -1 with step 1, or from Count() with step -1, scans the whole row.
int TDBGrid::nextVisibleColumn(int from, int step) const {
  for (int i = from + step; i >= 0 && i < m_columns.Count(); i += step) {
    if (m_columns[i]->Visible) return i;
  }
  return -1;
}

void TDBGrid::checkRow(int row) const {
  if (row < 0 || row >= RowCount()) {
    throw EInvalidOperation("A grade '" + Name + "' não tem a linha " + std::to_string(row) + ".");
  }
}

// While a record is being inserted, its grid row has no stored record, and the rows below it sit
// one higher than their record. With the insertion on row 2, row 1 gives 1, row 2 gives -1 and row
// 4 gives 3.
int TDBGrid::storedIndexOfRow(int row) const {
  const TDataSet* dataSet = DataSet();
  const int current = CurrentRow();
  if (row == current && IsEditState(dataSet->State())) return -1;
  if (dataSet->State() == TDataSetState::dsInsert) return row < current ? row : row - 1;
  return row;
}

void TDBGrid::leaveRow() {
  if (OnRowExit) OnRowExit(this);
}

void TDBGrid::moveToRow(int row) {
  if (!DataSet() || !m_link->Active() || row == CurrentRow()) return;
  checkRow(row);
  leaveRow();
  moveRecord(row);
}

void TDBGrid::moveBy(int rows) {
  const int current = CurrentRow();
  if (!m_link->Active() || current < 0) return;
  // A step past either end stops there: with 25 rows and row 20 current, a page of 10 asks for row
  // 30 and gets row 24.
  moveToRow(std::clamp(current + rows, 0, RowCount() - 1));
}

// Does not run OnRowExit; callers run leaveRow themselves, so that it fires once and before any
// column change.
void TDBGrid::moveRecord(int row) {
  TDataSet* dataSet = DataSet();
  if (!dataSet || !m_link->Active()) return;
  const int current = CurrentRow();
  if (row == current) return;
  checkRow(row);
  const bool inserting = dataSet->State() == TDataSetState::dsInsert;
  int target = inserting && row > current ? row - 1 : row;  // as a stored record
  if (IsEditState(dataSet->State())) {
    // Where the edited record sat among the stored ones; an inserted record had no place there, so
    // nothing closes up behind it.
    const int left = inserting ? -1 : current;
    // Pending editor text has to reach the field before Modified() is asked; otherwise a row whose
    // only change is still in the editor would be cancelled.
    dataSet->UpdateRecord();
    if (dataSet->Modified()) {
      dataSet->Post();
      // The posted record may have changed place (the index order): the target's place
      // follows from where the record left and where it landed.
      if (left >= 0 && target > left) --target;
      if (target >= dataSet->RecNo() - 1) ++target;
    } else {
      dataSet->Cancel();
    }
  }
  // RecNo counts from 1 and the target from 0, hence the subtraction.
  dataSet->MoveBy(target - (dataSet->RecNo() - 1));
}

void TDBGrid::tabMove(bool forward) {
  const int step = forward ? 1 : -1;
  const int next = nextVisibleColumn(SelectedIndex(), step);
  if (next >= 0) {
    changeColumn(next);
    return;
  }
  // Past the row's last column: the first column of the next row; past the last row the
  // focus leaves the grid.
  const int current = CurrentRow();
  const int row = current + step;
  if (m_link->Active() && current >= 0 && row >= 0 && row < RowCount()) {
    leaveRow();
    // With a single visible column this finds the selected one again and changeColumn does
    // nothing; pending text is then stored by the UpdateRecord in moveRecord.
    const int wrapped = nextVisibleColumn(forward ? -1 : m_columns.Count(), step);
    if (wrapped >= 0) changeColumn(wrapped);
    // moveRecord rather than moveToRow, because OnRowExit has already run above.
    moveRecord(row);
    return;
  }
  if (TForm* form = ParentForm()) form->SelectNext(forward);
}

void TDBGrid::appendRow() {
  if (!canChangeRows()) return;
  TDataSet* dataSet = DataSet();
  // A new row nobody has written into stays the last one.
  if (dataSet->State() == TDataSetState::dsInsert && !dataSet->Modified() && !m_editorModified) {
    return;
  }
  leaveRow();
  dataSet->Append();
}

void TDBGrid::insertRow() {
  if (!canChangeRows()) return;
  leaveRow();
  DataSet()->Insert();
}

void TDBGrid::deleteRow() {
  TDataSet* dataSet = DataSet();
  if (ReadOnly || !m_link->Active() || dataSet->IsEmpty()) return;
  if (HasOption(dgConfirmDelete) &&
      MessageDlg("Excluir o registro?", mtConfirmation, {mbYes, mbNo}, 0) != mrYes) {
    return;
  }
  // The pending text belongs to the record being deleted, so it is dropped, not written. This
  // waits for the answer, so declining the question leaves the editor as it was.
  closeEditor();
  dataSet->Delete();
}

bool TDBGrid::escape() {
  // First the typed text is dropped; with nothing typed, the row's changes are cancelled.
  if (EditorMode() && m_editorModified) {
    // The data set stays in edit here; a second Escape finds nothing pending and cancels the row.
    closeEditor();
    return true;
  }
  // Remembered before closing, so that Escape still counts as used when it only closed an
  // unchanged editor.
  const bool wasOpen = EditorMode();
  closeEditor();
  TDataSet* dataSet = DataSet();
  if (dataSet && m_link->Active() && IsEditState(dataSet->State())) {
    dataSet->Cancel();
    return true;
  }
  return wasOpen;
}

// --- the grid model ---

int TDBGrid::RowCount() const {
  const TDataSet* dataSet = DataSet();
  if (!dataSet || !m_link->Active()) return 0;
  // The record being inserted is not in RecordCount: five stored records and an insertion give six
  // rows.
  return dataSet->RecordCount() + (dataSet->State() == TDataSetState::dsInsert ? 1 : 0);
}

int TDBGrid::CurrentRow() const {
  const TDataSet* dataSet = DataSet();
  if (!dataSet || !m_link->Active()) return -1;
  return dataSet->ActiveRow();
}

std::string TDBGrid::ColumnTitle(int column) const { return m_columns[column]->TitleText(); }

bool TDBGrid::ColumnVisible(int column) const { return m_columns[column]->Visible; }

// The peek must live until DisplayText has returned, as it makes the field read the asked row. The
// record in edit gets no peek, so its unposted values are shown.
std::string TDBGrid::CellText(int row, int column) const {
  const TColumn* col = m_columns[column];
  checkRow(row);
  std::optional<TDataSet::RowPeek> peek;
  if (const int stored = storedIndexOfRow(row); stored >= 0) peek.emplace(*DataSet(), stored);
  const TField* field = col->Field();
  return field ? field->DisplayText() : std::string();
}

void TDBGrid::DrawCell(int row, int column, const TRect& rect, TGridDrawState state) {
  if (row < 0 || (state & gdFixed) != 0) {
    TCustomGrid::DrawCell(row, column, rect, state);
    return;
  }
  TColumn* col = m_columns[column];
  checkRow(row);
  // The fields read the drawn row's values while the cell is drawn.
  std::optional<TDataSet::RowPeek> peek;
  // Declared at function level so that it also covers the OnDrawColumnCell handler, which may read
  // other fields of the same row.
  if (const int stored = storedIndexOfRow(row); stored >= 0) peek.emplace(*DataSet(), stored);
  // Font and brush are set afresh for each cell, so colours left by a selected cell or a draw
  // handler do not carry over to the next one.
  Canvas.Font = Font;
  if ((state & gdSelected) != 0) {
    Canvas.Brush.Color = clHighlight;
    Canvas.Font.Color = clHighlightText;
  } else {
    Canvas.Brush.Color = col->Color == clDefault ? Color : col->Color;
  }
  if (DefaultDrawing) DefaultDrawColumnCell(rect, column, col, state);
  if (OnDrawColumnCell) OnDrawColumnCell(this, rect, column, col, state);
}

void TDBGrid::DefaultDrawColumnCell(const TRect& Rect, int, TColumn* Column, TGridDrawState) {
  const TField* field = Column ? Column->Field() : nullptr;
  // Uses the canvas's current brush and font, so a draw handler can change them and call this
  // method to repaint the cell. A null Column or a missing field gives a filled cell without text.
  Canvas.FillRect(Rect);
  Canvas.TextRect(Rect, Rect.Left + 2, Rect.Top + 2, field ? field->DisplayText() : std::string());
}

// --- user input ---

void TDBGrid::UserSelectCell(int row, int column) {
  TColumn* col = m_columns[column];
  checkRow(row);
  if (!col->Visible) return;
  // A refused move to another row refuses the whole click; the cell being left is then
  // checked on its own row, before the record moves.
  if (m_link->Active() && row != CurrentRow()) leaveRow();
  changeColumn(column);
  moveRecord(row);
  if (OnCellClick) OnCellClick(col);
}

void TDBGrid::UserWheel(int notches) { moveBy(notches); }

void TDBGrid::UserSelectRow(int row) {
  // Checked here as well because moveToRow returns without checking when the data set is not
  // active.
  checkRow(row);
  moveToRow(row);
  if (TColumn* column = SelectedColumn(); column && OnCellClick) OnCellClick(column);
}

void TDBGrid::UserTitleClick(int column) {
  TColumn* col = m_columns[column];
  if (!HasOption(dgTitles) || !col->Visible) return;
  if (OnTitleClick) OnTitleClick(col);
}

void TDBGrid::UserEditButtonClick() {
  const TColumn* column = SelectedColumn();
  if (!column || column->ButtonStyle != cbsEllipsis || !HasOption(dgEditing) ||
      HasOption(dgRowSelect)) {
    return;
  }
  if (OnEditButtonClick) OnEditButtonClick(this);
}

// Setting Key to 0 marks the key as used; the paths that leave it alone let it go on to whoever
// handles it next.
void TDBGrid::KeyDown(WORD& Key, TShiftState Shift) {
  const bool ctrl = Shift.Contains(ssCtrl);
  const bool extend = Shift.Contains(ssShift);
  EditBuffer& editor = InplaceEditor();
  switch (Key) {
    case VK_TAB:
      if (ctrl || Shift.Contains(ssAlt)) return;
      Key = 0;
      tabMove(!extend);
      return;
    case VK_LEFT:
    case VK_RIGHT: {
      const int step = Key == VK_LEFT ? -1 : 1;
      Key = 0;
      if (EditorMode()) {
        // In an open editor the arrows only move the caret; even at the end of the text they do
        // not change the column.
        editor.MoveCaret(editor.Caret() + step, extend);
      } else if (const int next = nextVisibleColumn(SelectedIndex(), step); next >= 0) {
        changeColumn(next);
      }
      return;
    }
    case VK_HOME:
    case VK_END: {
      const bool toEnd = Key == VK_END;
      // Plain Home or End with no editor open and no row selection matches neither branch, so the
      // key is left unused.
      if (ctrl || (!EditorMode() && HasOption(dgRowSelect))) {
        Key = 0;
        if (m_link->Active() && RowCount() > 0) moveToRow(toEnd ? RowCount() - 1 : 0);
      } else if (EditorMode()) {
        Key = 0;
        editor.MoveCaret(toEnd ? editor.Length() : 0, extend);
      }
      return;
    }
    case VK_PRIOR:
    case VK_NEXT: {
      const int rows = Key == VK_NEXT ? VisibleRowCount() : -VisibleRowCount();
      Key = 0;
      moveBy(rows);
      return;
    }
    case VK_UP:
      Key = 0;
      if (CurrentRow() > 0) moveToRow(CurrentRow() - 1);
      return;
    case VK_DOWN:
      Key = 0;
      if (!m_link->Active()) return;
      // With no rows at all the first test fails too, so Down on an empty data set starts its
      // first record.
      if (CurrentRow() + 1 < RowCount()) moveToRow(CurrentRow() + 1);
      else appendRow();
      return;
    case VK_INSERT:
      if (!Shift.Empty()) return;
      Key = 0;
      insertRow();
      return;
    case VK_DELETE:
      if (ctrl) {
        Key = 0;
        deleteRow();
      } else if (EditorMode()) {
        Key = 0;
        editText([](EditBuffer& b) { b.DeleteForward(); });
      }
      return;
    case VK_ESCAPE:
      if (escape()) Key = 0;
      return;
    case VK_RETURN:
      // Enter takes the typed text into the field and closes the editor.
      if (EditorMode()) {
        Key = 0;
        SetEditorMode(false);
      }
      return;
    case VK_F2:
      if (!EditorMode() && canEditCell()) {
        Key = 0;
        openEditor();
      }
      return;
    default:
      return;
  }
}

void TDBGrid::KeyPress(char& Key) {
  if (Key == '\b') {
    editText([](EditBuffer& editor) { editor.Backspace(); });
    return;
  }
  // Other control characters (Enter, Escape, Tab) are keys, not text.
  if (static_cast<unsigned char>(Key) < ' ') return;
  const char32_t c = static_cast<unsigned char>(Key);
  editText([c](EditBuffer& editor) { editor.Type(c); });
}

void TDBGrid::KeyPressText(char32_t character) {
  editText([character](EditBuffer& editor) { editor.Type(character); });
}

void TDBGrid::UpdateDataLink() {
  TDataSet* dataSet = DataSet();
  // All these conditions must hold for the row to be cancelled. In the other cases the text goes
  // into the field, but the row is not posted and stays in edit.
  if (HasOption(dgCancelOnExit) && dataSet && m_link->Active() &&
      dataSet->State() == TDataSetState::dsInsert && !dataSet->Modified() && !m_editorModified) {
    closeEditor();
    dataSet->Cancel();
    return;
  }
  WriteEditorText();
}

void TDBGrid::AfterExit() { closeEditor(); }

// --- data link notifications ---

void TDBGrid::linkActiveChanged() { linkLayoutChanged(); }

void TDBGrid::linkLayoutChanged() {
  closeEditor();
  // Designed or added columns survive a change of layout; default ones are rebuilt, and an empty
  // field list clears them when there is no data set.
  if (m_columns.DefaultColumns()) {
    const TDataSet* dataSet = DataSet();
    m_columns.RebuildDefault(dataSet ? dataSet->Fields() : std::vector<TField*>{});
    columnsChanged();
  }
}

void TDBGrid::linkRecordChanged(TField* field) {
  if (!EditorMode()) return;
  const TField* selected = SelectedField();
  // A null field means the whole record may have changed; a change to a field other than the
  // selected one leaves the pending text alone.
  if (field && field != selected) return;
  if (!selected) {
    closeEditor();
    return;
  }
  // A value written by code (or the record reloaded) replaces the pending text.
  const std::string text = selected->Text();
  EditBuffer& editor = InplaceEditor();
  // Equal text is not set again, which keeps the user's caret and selection.
  if (text != editor.Text()) {
    editor.SetText(text);
    editor.SelectAll();
  }
  m_editorModified = false;
}

// Reached for scrolls as well as refreshes. Pending text is lost here, which is why moveRecord
// stores it before moving.
void TDBGrid::linkDataSetChanged() { closeEditor(); }

void TDBGrid::linkForget() { closeEditor(); }

void TDBGrid::columnsChanged() {
  closeEditor();
  const int selected = SelectedIndex();
  if (selected >= 0 && selected < m_columns.Count() && m_columns[selected]->Visible) return;
  const int first = nextVisibleColumn(-1, 1);
  // Goes straight to the base grid, so neither OnColExit nor OnColEnter runs. If no column is
  // visible, the index falls back to 0.
  TCustomGrid::SetSelectedIndex(first >= 0 ? first : 0);
}

// --- design ---

bool TDBGrid::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "DataSource") {
    // Only the name is kept, as the data source may not exist yet while properties are being read;
    // Loaded turns it into the object.
    m_dataSourceName = value.asString();
    return true;
  }
  if (name == "Columns") {
    m_columns.LoadDesign(value);
    return true;
  }
  return TCustomGrid::SetDesignProperty(name, value);
}

void TDBGrid::Loaded() {
  TCustomGrid::Loaded();
  if (!m_dataSourceName.empty()) {
    SetDataSource(ResolveReferenceAs<TDataSource>(*this, "DataSource", m_dataSourceName));
  }
}
