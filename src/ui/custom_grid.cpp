/*
 * Supplies what a grid needs whatever its data: default options and colours, how many rows fit,
 * the plain drawing of a cell and the reading of design properties. Rows, columns and texts come
 * from the derived grid through virtual calls, so DrawCell asks ColumnTitle or CellText each time
 * and keeps no copy.
 */
#include "ui/custom_grid.h"

#include <algorithm>

#include "ui/design_reader_p.h"

TGridOptions GridOptionsFromDesign(const DesignValue& value) {
  // The result replaces Options as a whole, so a default left out of the design is switched off:
  // dgEditing with dgTitles gives 1 | 4 = 5.
  return design::Set<TGridOption>(
      value, {{"dgEditing", dgEditing}, {"dgAlwaysShowEditor", dgAlwaysShowEditor},
              {"dgTitles", dgTitles}, {"dgIndicator", dgIndicator},
              {"dgColumnResize", dgColumnResize}, {"dgColLines", dgColLines},
              {"dgRowLines", dgRowLines}, {"dgTabs", dgTabs}, {"dgRowSelect", dgRowSelect},
              {"dgAlwaysShowSelection", dgAlwaysShowSelection},
              {"dgConfirmDelete", dgConfirmDelete}, {"dgCancelOnExit", dgCancelOnExit},
              {"dgMultiSelect", dgMultiSelect}},
      "Options");
}

TCustomGrid::TCustomGrid(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  Color = clWindow;
}

void TCustomGrid::SetEditorMode(bool open) { m_editorMode = open; }

int TCustomGrid::VisibleRowCount() const {
  // Each row takes its height and one line.
  const int rowHeight = DefaultRowHeight + 1;
  // With the default height a row takes 18, so a Height of 200 with titles leaves 182 and gives 10
  // rows. A grid too low for one row still reports 1, so paging moves on.
  const int dataHeight = Height - (HasOption(dgTitles) ? rowHeight : 0);
  return std::max(1, dataHeight / rowHeight);
}

void TCustomGrid::DrawCell(int row, int column, const TRect& rect, TGridDrawState state) {
  // Fixed wins over selected when both bits are set.
  Canvas.Brush.Color = (state & gdFixed) ? FixedColor : ((state & gdSelected) ? clHighlight : Color);
  Canvas.Font = Font;
  Canvas.FillRect(rect);
  // A negative row stands for the title row.
  const std::string text = row < 0 ? ColumnTitle(column) : CellText(row, column);
  Canvas.TextRect(rect, rect.Left + 2, rect.Top + 2, text);
}

// TitleFont.Height is a negative pixel height turned into points at 96 per inch, with 48 added to
// round: -13 gives (936 + 48) / 96 = 10.
bool TCustomGrid::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Options") Options = GridOptionsFromDesign(value);
  else if (name == "ReadOnly") ReadOnly = value.asBoolean();
  else if (name == "DefaultDrawing") DefaultDrawing = value.asBoolean();
  else if (name == "DefaultRowHeight") DefaultRowHeight = design::Int(value);
  else if (name == "FixedColor") FixedColor = design::Color(value);
  else if (name == "TitleFont.Style") {
    TitleFont.Style = design::Set<TFontStyle>(value, {{"fsBold", fsBold}, {"fsItalic", fsItalic},
                                                      {"fsUnderline", fsUnderline},
                                                      {"fsStrikeOut", fsStrikeOut}},
                                              "TitleFont.Style");
  } else if (name == "TitleFont.Color") TitleFont.Color = design::Color(value);
  else if (name == "TitleFont.Name") TitleFont.Name = value.asString();
  else if (name == "TitleFont.Size") TitleFont.Size = design::Int(value);
  else if (name == "TitleFont.Height") TitleFont.Size = (-design::Int(value) * 72 + 48) / 96;
  else if (name == "TitleFont.Charset" || name == "TitleFont.Pitch" || name == "BorderStyle" ||
           name == "ScrollBars") {
    // Appearance only.
  } else {
    return TWinControl::SetDesignProperty(name, value);
  }
  return true;
}
