#pragma once
// A ger-appserver process for tests: started on a free loopback port with the given database,
// read up to its "listening on 127.0.0.1:PORT" line, and stopped (or killed) at the end.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ger::test {

class RunningServer {
 public:
  // Starts `executable --db URL --listen 127.0.0.1:0 EXTRA...`; throws std::runtime_error when
  // the process does not announce its port within 30 seconds.
  RunningServer(const std::string& executable, const std::string& databaseUrl,
                const std::vector<std::string>& extraArgs = {});
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;
  ~RunningServer();

  std::uint16_t port() const { return m_port; }
  pid_t pid() const { return m_pid; }

  // Ends the process with SIGTERM (stop) or SIGKILL (kill) and waits for it; returns its exit
  // status as waitpid reports it.
  int stop();
  int kill();

 private:
  int end(int signal);

  pid_t m_pid = -1;
  std::uint16_t m_port = 0;
};

// Runs a program to its end (bounded by `timeoutSeconds`, then killed) and returns its exit code
// and standard output; stderr goes to the test's own.
struct ProgramResult {
  int exitCode = -1;
  std::string output;
};
ProgramResult runProgram(const std::string& executable, const std::vector<std::string>& args,
                         int timeoutSeconds = 60);

}  // namespace ger::test
