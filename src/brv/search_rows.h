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
// Makes row (0-based, as the dialog listed it) the current record.
void MoveToDialogRow(TDataSet& dataSet, int row);
