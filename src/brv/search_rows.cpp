/*
 * Turns a data set into the columns, cell texts and tree shape the search dialogs take, and turns
 * the row they answer back into the current record. DialogRows and AccountTreeShape both walk the
 * records from 0 to RecordCount() - 1, so entry i of either speaks of the same record.
 */
#include "brv/search_rows.h"

#include "base/exceptions.h"
#include "brv/account_picture.h"
#include "brv/borvane.h"
#include "brv/pesquisa.h"
#include "dataset/data_set.h"
#include "dataset/field.h"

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
    // While peek lives, the fields read record i; it ends with each turn of the loop, before the
    // next record is peeked.
    TDataSet::RowPeek peek(dataSet, i);
    std::vector<std::string> row;
    row.reserve(fields.size());
    for (const TField* field : fields) row.push_back(field->DisplayText());
    rows.push_back(std::move(row));
  }
  return rows;
}

SearchTreeShape AccountTreeShape(const TDataSet& dataSet, const std::string& codeField,
                                 int pictureType, bool completeOnly) {
  // Looked up once: the same field object gives the code of whichever record is being peeked.
  const TField* code = dataSet.FieldByName(codeField);
  std::vector<std::string> codes;
  const int count = dataSet.RecordCount();
  codes.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    TDataSet::RowPeek peek(dataSet, i);
    codes.push_back(code->AsString());
  }
  const AccountPicture picture(DBPict(pictureType));
  SearchTreeShape shape;
  shape.parents = picture.Parents(codes);
  shape.selectable.reserve(codes.size());
  for (const std::string& c : codes) {
    // Without completeOnly every row may be picked, whatever its level.
    shape.selectable.push_back(!completeOnly || picture.CompleteLevel(c));
  }
  shape.refusal = kContaNaoAnalitica;
  return shape;
}

void MoveToDialogRow(TDataSet& dataSet, int row) {
  // With 3 records, rows 0 to 2 become record numbers 1 to 3 and row 3 throws; an empty data set
  // refuses every row.
  if (row < 0 || row >= dataSet.RecordCount()) {
    throw EInvalidOperation("A linha escolhida na pesquisa não existe.");
  }
  dataSet.SetRecNo(row + 1);
}
