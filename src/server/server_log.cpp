/*
 * Writes prefixed lines to standard error under one mutex, flushing each at once.
 */
#include "server/server_log.h"

#include <cstdio>
#include <mutex>

namespace ger::server {

void logLine(const std::string& line) {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::fprintf(stderr, "ger-appserver: %s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace ger::server
