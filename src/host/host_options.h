#pragma once
// The command line of ger-host.

#include <optional>
#include <string>
#include <vector>

struct HostOptions {
  bool offscreen = false;
  std::string screenshot;   // PNG file to write, then quit
  std::string script;       // ger-script script to run before the screenshot
  std::string report;       // PDF or CSV file to write the list of taxes into, then quit
  std::string module;       // libger004.so to load instead of the one found beside the host
  std::string server;       // HOST:PORT of the application server
  std::string database;     // database URL of the lookups
  bool openRegister = true; // open the register at start
  bool help = false;
};

// Reads the arguments (without the program name). Returns an error text in Portuguese for a
// wrong command line.
std::optional<std::string> parseHostOptions(const std::vector<std::string>& args, HostOptions& options);
// The usage text.
std::string hostUsage();
