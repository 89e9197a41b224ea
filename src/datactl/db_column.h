#pragma once
// TColumn: one column of a data-aware grid (its field, title, width, read-only flag, pick list,
// button style, visibility, alignment); TDBGridColumns: the grid's ordered list of columns.

#include <memory>
#include <string>
#include <vector>

#include "base/design_value.h"
#include "base/strings.h"
#include "ui/control.h"

class TDBGrid;
class TField;

// The button a cell of the column offers while it is edited: cbsAuto a drop-down list when
// the column has a pick list (else nothing), cbsEllipsis a button that runs the grid's
// OnEditButtonClick, cbsNone nothing.
enum TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };

// The title cell of a column.
struct TColumnTitle {
  std::string Caption;
  TAlignment Alignment = taLeftJustify;
};

class TColumn {
 public:
  explicit TColumn(TDBGrid* grid) : m_grid(grid) {}
  TColumn(const TColumn&) = delete;
  TColumn& operator=(const TColumn&) = delete;

  std::string FieldName;
  TColumnTitle Title;
  int Width = 64;
  bool ReadOnly = false;
  // Items the cell's editor offers in its drop-down list (ButtonStyle cbsAuto).
  TStrings PickList;
  TColumnButtonStyle ButtonStyle = cbsAuto;
  bool Visible = true;
  TAlignment Alignment = taLeftJustify;
  // The cells' colour; clDefault takes the grid's.
  TColor Color = clDefault;

  TDBGrid* Grid() const { return m_grid; }
  // Position among the grid's columns, or -1.
  int Index() const;
  // The field named FieldName in the grid's data set, or nullptr (no data set, no such field).
  TField* Field() const;
  // The text of the title cell: Title.Caption, else the field's display name, else FieldName.
  std::string TitleText() const;
  // Whether the cell's editor shows a drop-down list of the pick list.
  bool ShowsPickList() const { return ButtonStyle == cbsAuto && PickList.Count() > 0; }

  // One property of a designed column item (`item FieldName = '...' end`); false for an
  // unknown one.
  bool SetDesignProperty(const std::string& name, const DesignValue& value);

 private:
  TDBGrid* m_grid;
};

class TDBGridColumns {
 public:
  explicit TDBGridColumns(TDBGrid* grid) : m_grid(grid) {}
  TDBGridColumns(const TDBGridColumns&) = delete;
  TDBGridColumns& operator=(const TDBGridColumns&) = delete;

  int Count() const { return static_cast<int>(m_items.size()); }
  // Throws EInvalidOperation for an index out of range.
  TColumn* Items(int index) const;
  TColumn* operator[](int index) const { return Items(index); }
  // A new column at the end. Columns made from the fields are dropped first.
  TColumn* Add();
  void Clear();
  // Index of the column bound to fieldName (without regard to case), or -1.
  int IndexOfField(const std::string& fieldName) const;
  // Index of the column bound to field, or -1.
  int IndexOf(const TField* field) const;
  // True while the columns are the grid's own, one per visible field of the data set (none
  // was designed or added).
  bool DefaultColumns() const { return m_default; }

  // Replaces the columns by the designed collection. Throws EInvalidOperation for an unknown
  // property of an item.
  void LoadDesign(const DesignValue& value);
  // Makes one default column per visible field (only while the columns are the default ones).
  void RebuildDefault(const std::vector<TField*>& fields);

 private:
  TDBGrid* m_grid;
  std::vector<std::unique_ptr<TColumn>> m_items;
  bool m_default = true;
};
