#pragma once
// ScriptRunner: carries out the commands of one script against the loaded module, in this
// process: user inputs go through the platform's input entry points, answers into the
// headless dialog service's queue, expectations are checked against the forms, the data sets,
// the dialog transcript, the server calls and the database.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "script/script_parser.h"

class HeadlessDialogService;
class TForm;

namespace ger::sql {
class Connection;
}

namespace ger::script {

class CallLog;
class ModuleLibrary;

// One failed line: an expectation that did not hold, an input the driver could not make, a
// dialog without its answer.
struct ScriptFailure {
  int line = 0;
  std::string source;
  std::string message;
};

class ScriptRunner {
 public:
  ScriptRunner(const ModuleLibrary& module, std::string databaseUrl,
               HeadlessDialogService& dialogs, const CallLog& calls);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs one command and records its failures. Returns false when the script cannot go on: an
  // input or an arrangement the driver could not make (an unknown name, a failed SQL line).
  bool run(const Command& command);

  const std::vector<ScriptFailure>& failures() const { return m_failures; }

 private:
  void execute(const Command& command);
  void expect(const Command& command);
  // Records a dialog that took no answer since the last check.
  void checkUnanswered(const Command& command);
  TForm& activeForm() const;
  sql::Connection& database();

  const ModuleLibrary& m_module;
  std::string m_databaseUrl;
  HeadlessDialogService& m_dialogs;
  const CallLog& m_calls;
  std::unique_ptr<sql::Connection> m_database;
  std::vector<ScriptFailure> m_failures;
  std::size_t m_dialogsRead = 0;     // transcript entries consumed by expect dialog
  std::size_t m_dialogsChecked = 0;  // transcript entries checked for a missing answer
  std::size_t m_callsRead = 0;
};

}  // namespace ger::script
