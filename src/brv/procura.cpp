#include "brv/procura.h"

#include "brv/search_rows.h"
#include "dataset/data_set.h"
#include "ui/application.h"

// The request is a copy of the rows, so the cursor stays where it was until the user has found a
// row; cancelling leaves it there.
bool Procura(TDataSet& dataSet) {
  if (!dataSet.Active() || dataSet.IsEmpty()) return false;
  const std::vector<TField*> fields = VisibleFields(dataSet);
  RecordSearchRequest request;
  request.title = "Procurar";
  request.columns = DialogColumns(fields);
  request.rows = DialogRows(dataSet, fields);
  // Record numbers count from 1 and dialog rows from 0: record 5 is row 4.
  request.currentRow = dataSet.RecNo() - 1;
  const std::optional<int> found = Application->Dialogs().RecordSearch(request);
  if (!found) return false;
  MoveToDialogRow(dataSet, *found);
  return true;
}
