#include "script/script_session.h"

#include <cstdlib>
#include <memory>
#include <ostream>

#include "base/exceptions.h"
#include "brv/borvane.h"
#include "brv/net_connection.h"
#include "frm/frm_classes.h"
#include "script/call_log.h"
#include "script/module_library.h"
#include "script/script_runner.h"
#include "ui/application.h"
#include "ui/headless_dialog_service.h"

namespace ger::script {

namespace {

ScriptValue argumentValue(const ger::rpc::Argument& arg) {
  if (const auto* text = std::get_if<std::string>(&arg)) return ScriptValue::string(*text);
  if (const auto* flag = std::get_if<bool>(&arg)) return ScriptValue::booleanValue(*flag);
  return ScriptValue::name("delta");
}

// The module reads where its server and database are from the settings unit; the environment
// carries the same values to anything that reads the settings again.
void pointSettingsAt(const SessionSetup& setup) {
  setenv("IMPOSTOS_CONFIG", setup.settingsFile.c_str(), 1);
  setenv("IMPOSTOS_SERVER_HOST", setup.serverHost.c_str(), 1);
  setenv("IMPOSTOS_SERVER_PORT", std::to_string(setup.serverPort).c_str(), 1);
  setenv("IMPOSTOS_DB", setup.databaseUrl.c_str(), 1);
  ReloadSettings();
}

}  // namespace

std::string failureLine(const std::string& scriptName, int line, const std::string& source,
                        const std::string& message) {
  if (line <= 0) return scriptName + ": " + message;
  return scriptName + ":" + std::to_string(line) + ": " + source + ": " + message;
}

bool runSession(const std::string& scriptName, const ParsedScript& script,
                const SessionSetup& setup, std::ostream& out, volatile int* currentLine) {
  try {
    pointSettingsAt(setup);
  } catch (const Exception& error) {
    out << failureLine(scriptName, 0, {}, "configuração inválida: " + error.Message()) << std::endl;
    return false;
  }
  InitApplication();
  // Every class a design may name, from the platform up to the form bases.
  RegisterFrmClasses();
  auto dialogs = std::make_shared<HeadlessDialogService>();
  Application->SetDialogService(dialogs);

  CallLog calls;
  TNetConnection::SetCallObserver([&calls](const NetCall& call) {
    ObservedCall observed{call.method, {}};
    for (const auto& arg : call.args) observed.args.push_back(argumentValue(arg));
    calls.record(std::move(observed));
  });

  std::unique_ptr<ModuleLibrary> module;
  try {
    module = std::make_unique<ModuleLibrary>(setup.module);
  } catch (const std::exception& error) {
    out << failureLine(scriptName, 0, {}, error.what()) << std::endl;
    return false;
  }

  ScriptRunner runner(*module, setup.databaseUrl, *dialogs, calls);
  std::size_t reported = 0;
  for (const Command& command : script.commands) {
    *currentLine = command.line;
    const bool goOn = runner.run(command);
    // Failures are written as they happen, so that a run that dies later keeps them; the line
    // that stops the script says so.
    for (; reported < runner.failures().size(); ++reported) {
      const ScriptFailure& failure = runner.failures()[reported];
      const bool last = reported + 1 == runner.failures().size();
      out << failureLine(scriptName, failure.line, failure.source,
                         failure.message + (!goOn && last ? " (o script parou aqui)" : ""))
          << std::endl;
    }
    if (!goOn) break;
  }
  TNetConnection::SetCallObserver(nullptr);
  return runner.failures().empty();
}

}  // namespace ger::script
