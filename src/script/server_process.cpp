#include "script/server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ger::script {

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Whether the child has ended (reaped without blocking).
bool exited(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& executable,
                             const std::string& databaseUrl,
                             const std::filesystem::path& logFile) {
  const std::string program = executable.string();
  std::vector<std::string> args{program, "--db", databaseUrl, "--listen", "127.0.0.1:0"};
  m_pid = fork();
  if (m_pid < 0) throw std::runtime_error("não foi possível iniciar o servidor (fork)");
  if (m_pid == 0) {
    const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
      close(fd);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // The server prints where it listens as its first line; wait for that line or its end.
  const std::string prefix = "listening on ";
  // A server that neither listens nor ends within half a minute is taken as failed to start.
  for (int attempt = 0; attempt < 6000; ++attempt) {
    const std::string output = readFile(logFile);
    const std::size_t newline = output.find('\n');
    if (newline != std::string::npos) {
      const std::string line = output.substr(0, newline);
      const std::size_t colon = line.rfind(':');
      if (line.compare(0, prefix.size(), prefix) == 0 && colon != std::string::npos &&
          colon > prefix.size()) {
        m_host = line.substr(prefix.size(), colon - prefix.size());
        const int port = std::atoi(line.c_str() + colon + 1);
        if (port > 0 && port < 65536) {
          m_port = static_cast<std::uint16_t>(port);
          return;
        }
      }
      stop();
      throw std::runtime_error("o servidor não informou onde escuta: " + output);
    }
    if (exited(m_pid)) {
      m_pid = -1;
      throw std::runtime_error("o servidor " + program + " terminou ao iniciar: " +
                               readFile(logFile));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  stop();
  throw std::runtime_error("o servidor " + program + " não começou a escutar: " +
                           readFile(logFile));
}

ServerProcess::~ServerProcess() { stop(); }

void ServerProcess::stop() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  // A server that does not end after its stop request is killed, so no run leaves one behind.
  for (int i = 0; i < 1000; ++i) {
    if (exited(m_pid)) {
      m_pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(m_pid, SIGKILL);
  int status = 0;
  waitpid(m_pid, &status, 0);
  m_pid = -1;
}

}  // namespace ger::script
