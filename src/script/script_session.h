#pragma once
// ScriptSession: one script run in this process from a fresh start: the settings point at the
// script's server and database, the headless dialog service is installed, server calls are
// observed, the module is loaded and the lines run in order.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "script/script_parser.h"

namespace ger::script {

struct SessionSetup {
  std::filesystem::path module;
  std::string serverHost;
  std::uint16_t serverPort = 0;
  std::string databaseUrl;
  // A settings file that does not exist, so that the user's own settings stay out of the run.
  std::filesystem::path settingsFile;
};

// Runs the commands; writes one line per failure to out as it happens and stores the line
// being run in *currentLine (the driver reports it when the run dies). Returns whether the
// script passed. Meant to run in a process of its own: the module stays loaded afterwards.
bool runSession(const std::string& scriptName, const ParsedScript& script,
                const SessionSetup& setup, std::ostream& out, volatile int* currentLine);

// SCRIPT:LINE: SOURCE: MESSAGE, the form of every failure line (without LINE and SOURCE for
// a failure of the whole script).
std::string failureLine(const std::string& scriptName, int line, const std::string& source,
                        const std::string& message);

}  // namespace ger::script
