/*
 * Packs a message into a MessageRequest, passes it to the application's DialogService and returns
 * that service's answer unchanged; ButtonResult separately maps buttons to modal results.
 */
#include "ui/dialog_service.h"

#include "ui/application.h"

DialogService::~DialogService() = default;

int ButtonResult(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    // Help has no modal result of its own.
    case mbHelp: return mrNone;
  }
  return mrNone;
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  // Must come first, since Application is dereferenced below.
  InitApplication();
  MessageRequest request;
  request.type = type;
  request.title = Application->Title;
  request.text = text;
  request.buttons = buttons;
  request.helpContext = helpContext;
  return Application->Dialogs().Message(request);
}

void ShowMessage(const std::string& text) { MessageDlg(text, mtInformation, {mbOK}, 0); }
