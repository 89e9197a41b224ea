#pragma once
// The system's message dialogs (information, confirmation, warning, error) as QMessageBox with
// the buttons in Portuguese.

#include <QString>

#include "ui/dialog_service.h"

class QMessageBox;
class QWidget;

namespace qtb {

// The caption of a dialog button ("Sim", "Não", "OK", "Cancelar", ...).
QString buttonCaption(TMsgDlgBtn button);
// A message box for the request, not shown yet (tests look at it before it runs).
QMessageBox* makeMessageBox(const MessageRequest& request, QWidget* parent);
// Runs a box made by makeMessageBox and returns the modal result of the button pressed; a box
// closed without one answers Cancel, or No, or OK, whichever of them it has.
int runMessageBox(QMessageBox& box, const MessageRequest& request);

}  // namespace qtb
