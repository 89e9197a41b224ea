#pragma once
// The server's log: one line per event on the standard error, whole lines even when sessions
// write at once. Keys and request contents are never written here.

#include <string>

namespace ger::server {

void logLine(const std::string& line);

}  // namespace ger::server
