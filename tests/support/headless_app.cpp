/*
 * Starts the global application and gives it a dialog service that the object also keeps, so
 * messages() can pick the message texts out of its transcript.
 */
#include "support/headless_app.h"

#include "ui/application.h"

namespace ger::test {

HeadlessApp::HeadlessApp() : m_dialogs(std::make_shared<HeadlessDialogService>()) {
  InitApplication();
  Application->SetDialogService(m_dialogs);
}

HeadlessApp::~HeadlessApp() { DoneApplication(); }

std::vector<std::string> HeadlessApp::messages() const {
  std::vector<std::string> texts;
  for (const DialogRecord& record : m_dialogs->Transcript()) {
    if (record.kind == DialogRecord::Kind::Message) texts.push_back(record.text);
  }
  return texts;
}

}  // namespace ger::test
