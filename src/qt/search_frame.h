#pragma once
// The frame that the search dialogs share: the title, the "Procurar:" filter box above the
// view of the rows, and OK and Cancelar below; and which columns of a request they show.

#include <string>
#include <vector>

#include "ui/dialog_service.h"

class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QString;
class QWidget;

// Lays out the dialog; OK and Cancelar are the box's accepted and rejected signals.
QDialogButtonBox* buildSearchFrame(QDialog& dialog, const std::string& title, QLineEdit* filter,
                                   QWidget* rowsView);
// The indexes of the visible columns, in order.
std::vector<int> shownColumns(const std::vector<DialogColumn>& columns);
// A column's heading: its title, or its field name when it has none.
QString columnHeading(const DialogColumn& column);
