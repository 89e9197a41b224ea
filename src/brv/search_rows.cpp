#include "brv/search_rows.h"

#include "data/data_set.h"
#include "data/field.h"
#include "ui/exceptions.h"

std::vector<TField*> VisibleFields(const TDataSet& dataSet) {
  std::vector<TField*> fields;
  for (TField* field : dataSet.Fields()) {
    if (field->Visible) fields.push_back(field);
  }
  return fields;
}

std::vector<DialogColumn> DialogColumns(const std::vector<TField*>& fields) {
  std::vector<DialogColumn> columns;
  columns.reserve(fields.size());
  for (const TField* field : fields) {
    columns.push_back({field->FieldName, field->DisplayName(), field->DisplayWidth, true});
  }
  return columns;
}

std::vector<std::vector<std::string>> DialogRows(const TDataSet& dataSet,
                                                 const std::vector<TField*>& fields) {
  std::vector<std::vector<std::string>> rows;
  const int count = dataSet.RecordCount();
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    TDataSet::RowPeek peek(dataSet, i);
    std::vector<std::string> row;
    row.reserve(fields.size());
    for (const TField* field : fields) row.push_back(field->DisplayText());
    rows.push_back(std::move(row));
  }
  return rows;
}

void MoveToDialogRow(TDataSet& dataSet, int row) {
  if (row < 0 || row >= dataSet.RecordCount()) {
    throw EInvalidOperation("A linha escolhida na pesquisa não existe.");
  }
  dataSet.SetRecNo(row + 1);
}
