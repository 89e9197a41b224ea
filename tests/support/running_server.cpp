#include "support/running_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace ger::test {

namespace {

// Forks and executes the program with its standard output on a pipe; returns the read end.
pid_t spawn(const std::string& executable, const std::vector<std::string>& args, int& outFd) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(executable.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  outFd = fds[0];
  return pid;
}

// Reads from `fd` until `done` says the text is complete, the stream ends or the deadline passes.
template <class Done>
std::string readUntil(int fd, std::chrono::steady_clock::time_point deadline, Done done) {
  std::string text;
  char buffer[512];
  while (!done(text)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace

RunningServer::RunningServer(const std::string& executable, const std::string& databaseUrl,
                             const std::vector<std::string>& extraArgs) {
  std::vector<std::string> args = {"--db", databaseUrl, "--listen", "127.0.0.1:0"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  int out = -1;
  m_pid = spawn(executable, args, out);
  const std::string line =
      readUntil(out, std::chrono::steady_clock::now() + std::chrono::seconds(30),
                [](const std::string& t) { return t.find('\n') != std::string::npos; });
  close(out);
  const std::string prefix = "listening on 127.0.0.1:";
  if (line.rfind(prefix, 0) != 0 || line.find('\n') == std::string::npos) {
    kill();
    throw std::runtime_error("ger-appserver did not start: \"" + line + "\"");
  }
  m_port = static_cast<std::uint16_t>(std::stoi(line.substr(prefix.size())));
}

RunningServer::~RunningServer() {
  if (m_pid > 0) stop();
}

int RunningServer::stop() { return end(SIGTERM); }
int RunningServer::kill() { return end(SIGKILL); }

int RunningServer::end(int signal) {
  if (m_pid <= 0) return -1;
  ::kill(m_pid, signal);
  int status = 0;
  // A server that ignores SIGTERM for ten seconds is killed.
  for (int i = 0; i < 1000; ++i) {
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_pid = -1;
      return status;
    }
    usleep(10000);
  }
  ::kill(m_pid, SIGKILL);
  waitpid(m_pid, &status, 0);
  m_pid = -1;
  return status;
}

ProgramResult runProgram(const std::string& executable, const std::vector<std::string>& args,
                         int timeoutSeconds) {
  int out = -1;
  const pid_t pid = spawn(executable, args, out);
  ProgramResult result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  result.output = readUntil(out, deadline, [](const std::string&) { return false; });
  close(out);
  int status = 0;
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) usleep(10000);
  }
  if (!ended) {
    ::kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace ger::test
