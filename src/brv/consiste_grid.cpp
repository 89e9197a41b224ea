// The grid helpers of Consiste: column lookup, the text of a column and pending editor text.

#include "brv/consiste.h"

#include "datactl/db_column.h"
#include "datactl/db_grid.h"
#include "dataset/field.h"
#include "ui/form.h"

int IndiceCol(const TDBGrid& grid, const std::string& fieldName) {
  return grid.Columns().IndexOfField(fieldName);
}

std::string GridText(const TDBGrid& grid, const std::string& fieldName, bool /*flag*/) {
  const int column = IndiceCol(grid, fieldName);
  if (column < 0) return {};
  if (grid.EditorMode() && grid.SelectedIndex() == column) return grid.InplaceEditorText();
  // The current record's field, which holds values not posted yet as well.
  const TField* field = grid.Columns()[column]->Field();
  return field ? field->DisplayText() : std::string();
}

void RefreshGrid(TForm& form) {
  for (TComponent* component : form.Components()) {
    auto* grid = dynamic_cast<TDBGrid*>(component);
    if (grid && grid->EditorMode()) grid->WriteEditorText();
  }
}
