#pragma once
// A server process for tests: started with its standard output on a pipe, read up to its first
// line "listening on 127.0.0.1:PORT" within a time limit, and stopped (or killed) at the end.
// Every suite starts its servers through it, so that a server that dies or says nothing fails
// the test with the reason instead of hanging the run.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace ger::test {

// How long a starting server may take to announce its address.
inline constexpr std::chrono::milliseconds kServerStartLimit = std::chrono::seconds(30);

// A program to start as a server, found on the PATH when its name has no slash.
struct ServerCommand {
  std::string executable;
  std::vector<std::string> args;
  std::chrono::milliseconds startLimit = kServerStartLimit;
};

// `executable --db URL --listen 127.0.0.1:PORT EXTRA...`; port 0 lets ger-appserver choose a
// free one.
ServerCommand appServerCommand(const std::string& executable, const std::string& databaseUrl,
                               const std::vector<std::string>& extraArgs = {},
                               std::uint16_t port = 0);

class RunningServer {
 public:
  // Starts the command and waits for its announcement. When the process ends first, announces
  // something else or says nothing within the limit, it is killed and reaped and
  // std::runtime_error says which, with what it printed.
  explicit RunningServer(const ServerCommand& command);
  // Starts ger-appserver as appServerCommand puts it.
  RunningServer(const std::string& executable, const std::string& databaseUrl,
                const std::vector<std::string>& extraArgs = {}, std::uint16_t port = 0);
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
