/*
 * Runs the server as a child process and reads its standard output through a pipe. The address
 * line it prints gives the port really in use, which is how a request for port 0 is resolved. The
 * child is waited for after either signal, so no zombie remains.
 */
#include "app_server_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

AppServerProcess::AppServerProcess(const std::string& databasePath, std::uint16_t port,
                                   bool demo) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  const std::string listen = "127.0.0.1:" + std::to_string(port);
  const std::string db = "sqlite:" + databasePath;
  std::vector<std::string> args{GER_APPSERVER, "--db", db, "--listen", listen};
  if (demo) args.push_back("--demo");
  m_pid = fork();
  if (m_pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit leaves out the exit handlers and buffers inherited from
    // the test process.
    _exit(127);
  }
  // While the parent holds a write end, read would not see end of file if the child died without a
  // word.
  close(out[1]);
  // The first line is "listening on 127.0.0.1:PORT".
  std::string line;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  const std::size_t colon = line.rfind(':');
  if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
    // The destructor does not run when the constructor throws, so the child is ended here.
    Kill();
    throw std::runtime_error("ger-appserver did not start: '" + line + "'");
  }
  m_port = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
}

AppServerProcess::~AppServerProcess() {
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
}

void AppServerProcess::Kill() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGKILL);
  waitpid(m_pid, nullptr, 0);
  // Keeps the destructor from signalling a process id that is already reaped.
  m_pid = -1;
}
