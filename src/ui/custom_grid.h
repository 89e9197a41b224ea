#pragma once
// TCustomGrid: the ui part of a data grid, the base of the data-aware grid. It owns the focus
// and key routing, the grid options, the selected column, the in-place editor and the drawing
// hook; the derived grid supplies rows, columns and what the user's actions do.

#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/edit_buffer.h"
#include "ui/win_control.h"

enum TGridOption : unsigned {
  dgEditing = 1u << 0,
  dgAlwaysShowEditor = 1u << 1,
  dgTitles = 1u << 2,
  dgIndicator = 1u << 3,
  dgColumnResize = 1u << 4,
  dgColLines = 1u << 5,
  dgRowLines = 1u << 6,
  dgTabs = 1u << 7,
  dgRowSelect = 1u << 8,
  dgAlwaysShowSelection = 1u << 9,
  dgConfirmDelete = 1u << 10,
  dgCancelOnExit = 1u << 11,
  dgMultiSelect = 1u << 12,
};
using TGridOptions = unsigned;

enum TGridDrawFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

class TCustomGrid : public TWinControl {
 public:
  COMPONENT_CLASS(TCustomGrid, TWinControl)
  explicit TCustomGrid(TComponent* owner);

  TGridOptions Options = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines |
                         dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;
  bool HasOption(TGridOption option) const { return (Options & option) != 0; }
  bool ReadOnly = false;
  // False when the drawing handler paints the cells alone.
  bool DefaultDrawing = true;
  int DefaultRowHeight = 17;
  TColor FixedColor = clBtnFace;
  TFont TitleFont;
  TCanvas Canvas;

  // --- model the derived grid supplies ---
  virtual int ColumnCount() const = 0;
  virtual int RowCount() const = 0;
  // The row the current record occupies (0-based), or -1 for none.
  virtual int CurrentRow() const = 0;
  virtual std::string ColumnTitle(int column) const = 0;
  virtual bool ColumnVisible(int column) const = 0;
  // The text a cell shows.
  virtual std::string CellText(int row, int column) const = 0;

  // Index of the selected column (among all columns).
  int SelectedIndex() const { return m_selectedIndex; }
  // Changes the selected column by code. The derived grid runs its column exit and enter events
  // around the change (see UserSelectCell); this base only stores it.
  virtual void SetSelectedIndex(int column) { m_selectedIndex = column; }

  // Whether the in-place editor is open, and its text.
  bool EditorMode() const { return m_editorMode; }
  virtual void SetEditorMode(bool open);
  std::string InplaceEditorText() const { return m_editor.Text(); }
  void SetInplaceEditorText(const std::string& text) { m_editor.SetText(text); }
  EditBuffer& InplaceEditor() { return m_editor; }
  const EditBuffer& InplaceEditor() const { return m_editor; }

  // --- a user's actions, made through user_input on a focusable grid; the derived grid gives
  // them their meaning (column change, row move, editing) ---
  virtual void UserSelectCell(int row, int column) = 0;
  virtual void UserSelectRow(int row) = 0;
  virtual void UserTitleClick(int column) = 0;
  virtual void UserEditButtonClick() = 0;
  // The items of the selected cell's drop-down list; empty for a cell without one (the default:
  // a grid without drop-down lists).
  virtual std::vector<std::string> SelectedPickList() const { return {}; }
  // A user's pick of an item of that list (an index into SelectedPickList).
  virtual void UserPickListItem(int /*index*/) {}
  // The user turns the mouse wheel over the grid by `notches` (positive: towards the later
  // rows). The default does nothing: a grid without records to move through only scrolls.
  virtual void UserWheel(int /*notches*/) {}
  // Typed characters and keys arrive through KeyDown/KeyPress of TWinControl, after the
  // grid's OnKeyDown/OnKeyPress have passed them.

  // The backend asks for a cell to be drawn into rect; a derived grid runs OnDrawColumnCell.
  // The default fills the rectangle and writes the cell's text on Canvas.
  virtual void DrawCell(int row, int column, const TRect& rect, TGridDrawState state);

  // The data rows that fit in the grid's height below its titles (at least one): the step of
  // PgUp and PgDn.
  int VisibleRowCount() const;

  bool WantsTab() const override { return HasOption(dgTabs); }
  bool WantsArrows() const override { return true; }
  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 protected:
  void setEditorModeSilently(bool open) { m_editorMode = open; }

 private:
  EditBuffer m_editor;
  int m_selectedIndex = 0;
  bool m_editorMode = false;
};

// Reads a design's Options set into grid option bits; unknown names throw EInvalidOperation.
TGridOptions GridOptionsFromDesign(const DesignValue& value);
