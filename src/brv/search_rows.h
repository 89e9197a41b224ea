#pragma once
// The rows of a data set as the search dialogs show them: its visible fields, titled by their
// display labels, and every record's display texts (read without moving the cursor).

#include <string>
#include <vector>

#include "ui/dialog_service.h"

class TDataSet;
class TField;

std::vector<TField*> VisibleFields(const TDataSet& dataSet);
std::vector<DialogColumn> DialogColumns(const std::vector<TField*>& fields);
std::vector<std::vector<std::string>> DialogRows(const TDataSet& dataSet,
                                                 const std::vector<TField*>& fields);
// The rows of the data set as a tree of accounts under the picture of pictureType: each row
// hangs from the account its code (codeField) belongs to; with completeOnly only the accounts
// of a complete level may be picked.
SearchTreeShape AccountTreeShape(const TDataSet& dataSet, const std::string& codeField,
                                 int pictureType, bool completeOnly);
// Makes row (0-based, as the dialog listed it) the current record.
void MoveToDialogRow(TDataSet& dataSet, int row);
