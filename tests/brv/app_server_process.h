#pragma once
// A ger-appserver started for a test on a loopback port over a SQLite file with the demo
// data, stopped (and reaped) when the object goes away or on Kill().

#include <sys/types.h>

#include <cstdint>
#include <string>

class AppServerProcess {
 public:
  // Starts the server; port 0 lets it choose a free one. Throws std::runtime_error when it
  // does not report its address.
  AppServerProcess(const std::string& databasePath, std::uint16_t port = 0, bool demo = true);
  AppServerProcess(const AppServerProcess&) = delete;
  AppServerProcess& operator=(const AppServerProcess&) = delete;
  ~AppServerProcess();

  std::uint16_t port() const { return m_port; }
  // Ends the server at once, as a crash would.
  void Kill();

 private:
  pid_t m_pid = -1;
  std::uint16_t m_port = 0;
};
