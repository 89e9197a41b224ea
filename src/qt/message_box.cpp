/*
 * Builds a QMessageBox from a request and runs it as two separate steps. makeMessageBox stores
 * each button's modal result as a property on the button, and runMessageBox reads it back from the
 * one clicked, so the two must be used together.
 */
#include "qt/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "qt/qt_look.h"

namespace qtb {

QString buttonCaption(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return QStringLiteral("&Sim");
    case mbNo: return QStringLiteral("&Não");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Cancelar");
    case mbAbort: return QStringLiteral("&Abortar");
    case mbRetry: return QStringLiteral("&Repetir");
    case mbIgnore: return QStringLiteral("&Ignorar");
    case mbAll: return QStringLiteral("&Todos");
    case mbHelp: return QStringLiteral("A&juda");
  }
  return {};
}

QMessageBox* makeMessageBox(const MessageRequest& request, QWidget* parent) {
  auto* box = new QMessageBox(parent);
  box->setWindowTitle(toQString(request.title));
  box->setText(toQString(request.text));
  box->setTextFormat(Qt::PlainText);
  switch (request.type) {
    case mtWarning: box->setIcon(QMessageBox::Warning); break;
    case mtError: box->setIcon(QMessageBox::Critical); break;
    case mtInformation: box->setIcon(QMessageBox::Information); break;
    case mtConfirmation: box->setIcon(QMessageBox::Question); break;
    case mtCustom: box->setIcon(QMessageBox::NoIcon); break;
  }
  // A request without buttons still gets an OK.
  TMsgDlgButtons buttons = request.buttons.Empty() ? TMsgDlgButtons{mbOK} : request.buttons;
  // Buttons in the platform's order; the first is the default, Cancel or No answers Escape.
  const TMsgDlgBtn order[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll};
  bool first = true;
  QPushButton* escape = nullptr;
  for (TMsgDlgBtn b : order) {
    if (!buttons.Contains(b)) continue;
    // One shared role keeps Qt from rearranging the buttons by role, so they stay in the order
    // they are added.
    QPushButton* button = box->addButton(buttonCaption(b), QMessageBox::ActionRole);
    button->setProperty("modalResult", ButtonResult(b));
    if (first) box->setDefaultButton(button);
    first = false;
    // Cancel replaces an earlier pick, while No and OK just fill an empty place. Yes, No and
    // Cancel end with Cancel; Yes and No end with No; Abort and Retry set none.
    if (b == mbCancel || (b == mbNo && !escape) || (b == mbOK && !escape)) escape = button;
  }
  if (escape) box->setEscapeButton(escape);
  return box;
}

int runMessageBox(QMessageBox& box, const MessageRequest& request) {
  box.exec();
  if (box.clickedButton()) return box.clickedButton()->property("modalResult").toInt();
  // Reached when the box ended without a clicked button; the preference matches that of the escape
  // button.
  if (request.buttons.Contains(mbCancel)) return mrCancel;
  if (request.buttons.Contains(mbNo)) return mrNo;
  return mrOk;
}

}  // namespace qtb
