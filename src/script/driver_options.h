#pragma once
// The command line of ger-script: [--db URL] [--empty] [--server HOST:PORT] SCRIPT...

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ger::script {

struct DriverOptions {
  std::optional<std::string> databaseUrl;  // --db: use this database instead of fresh copies
  bool schemaOnly = false;                 // --empty: fresh databases without the demo data
  std::optional<std::string> serverHost;   // --server: use this server instead of starting one
  std::uint16_t serverPort = 0;
  std::vector<std::string> scripts;
};

// Reads the arguments after the program name. Throws std::invalid_argument with a message
// for the user when they cannot be read.
DriverOptions parseDriverOptions(const std::vector<std::string>& args);

// The usage text.
const char* driverUsage();

}  // namespace ger::script
