/*
 * Runs child programs with their standard output on a pipe and reads it against a deadline on the
 * steady clock. Starting a server forks it, reads up to the first line break, takes the port from
 * that line and only then keeps the process id. Running a plain program reads to the end of its
 * output instead. Both use the same helpers for reading, reaping and killing, and a failed start
 * reaps the child before it throws.
 */
#include "support/running_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace ger::test {

namespace {

using Clock = std::chrono::steady_clock;

const char* const kAnnouncement = "listening on 127.0.0.1:";

// Forks and executes the program with its standard output on a pipe; returns the read end.
pid_t spawn(const std::string& executable, const std::vector<std::string>& args, int& outFd) {
  int fds[2];
  // Close-on-exec, so that no other child started meanwhile keeps the pipe open.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    // The copy made by dup2 does not carry close-on-exec, so standard output survives the exec
    // while the original ends close.
    dup2(fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(executable.c_str(), argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and buffered output copied
    // from the parent; 127 is the code describeStatus explains.
    _exit(127);
  }
  // If the parent kept its own write end, the read end would never report the end of the stream.
  close(fds[1]);
  outFd = fds[0];
  return pid;
}

struct Output {
  std::string text;
  bool ended = false;  // the process closed its output (it ended, as a rule)
};

// Reads from `fd` until `done` says the text is complete, the stream ends or the deadline passes.
template <class Done>
Output readUntil(int fd, Clock::time_point deadline, Done done) {
  Output out;
  char buffer[512];
  while (!done(out.text)) {
    // The time left is worked out anew each round, so interrupted polls and output in small pieces
    // cannot stretch the limit.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // Zero is the end of the stream; a read error other than an interruption is treated the same
    // way.
    if (n <= 0) {
      out.ended = true;
      break;
    }
    out.text.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

// Waits for the process until the deadline; true with its status once it has ended.
bool reapBy(pid_t pid, Clock::time_point deadline, int& status) {
  // The process is checked before the clock, so one that has already ended is reaped even when the
  // deadline is past.
  while (true) {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    if (Clock::now() >= deadline) return false;
    usleep(10000);
  }
}

void killAndReap(pid_t pid, int& status) {
  ::kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

std::string describeStatus(int status) {
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    return "exit status " + std::to_string(code) +
           (code == 127 ? " (the program could not be run)" : "");
  }
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// The port of an announcement line, or 0 when the line is not one.
std::uint16_t announcedPort(const std::string& line) {
  const std::string prefix = kAnnouncement;
  if (line.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string digits = line.substr(prefix.size());
  // Five digits at most keep stoi within int; the range check below then turns away values such as
  // 0 and 70000.
  if (digits.empty() || digits.size() > 5) return 0;
  if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int port = std::stoi(digits);
  return port > 0 && port < 65536 ? static_cast<std::uint16_t>(port) : 0;
}

std::string seconds(std::chrono::milliseconds limit) {
  const auto ms = limit.count();
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

}  // namespace

ServerCommand appServerCommand(const std::string& executable, const std::string& databaseUrl,
                               const std::vector<std::string>& extraArgs, std::uint16_t port) {
  ServerCommand command{executable,
                        {"--db", databaseUrl, "--listen", "127.0.0.1:" + std::to_string(port)}};
  command.args.insert(command.args.end(), extraArgs.begin(), extraArgs.end());
  return command;
}

// m_pid is set last. The destructor does not run for a constructor that throws, so each failure
// path before that point has to reap the child itself.
RunningServer::RunningServer(const ServerCommand& command) {
  int out = -1;
  const pid_t pid = spawn(command.executable, command.args, out);
  const Clock::time_point deadline = Clock::now() + command.startLimit;
  const Output output = readUntil(
      out, deadline, [](const std::string& t) { return t.find('\n') != std::string::npos; });
  close(out);
  const std::size_t newline = output.text.find('\n');
  const std::string what = command.executable;
  int status = 0;
  if (newline == std::string::npos) {
    const std::string printed = "; it printed \"" + output.text + "\"";
    // A process can close its output and run on; it then has the rest of the start limit to end
    // before it is killed.
    if (output.ended && reapBy(pid, deadline, status)) {
      throw std::runtime_error(what + " ended before announcing its address (" +
                               describeStatus(status) + ")" + printed);
    }
    killAndReap(pid, status);
    throw std::runtime_error(what + " did not announce its address within " +
                             seconds(command.startLimit) + " and was killed" + printed);
  }
  const std::string line = output.text.substr(0, newline);
  m_port = announcedPort(line);
  if (m_port == 0) {
    killAndReap(pid, status);
    throw std::runtime_error(what + " announced \"" + line + "\" instead of \"" + kAnnouncement +
                             "PORT\"");
  }
  m_pid = pid;
}

RunningServer::RunningServer(const std::string& executable, const std::string& databaseUrl,
                             const std::vector<std::string>& extraArgs, std::uint16_t port)
    : RunningServer(appServerCommand(executable, databaseUrl, extraArgs, port)) {}

RunningServer::~RunningServer() {
  if (m_pid > 0) stop();
}

int RunningServer::stop() { return end(SIGTERM); }
int RunningServer::kill() { return end(SIGKILL); }

int RunningServer::end(int signal) {
  // A repeated call returns -1 and sends no signal. Clearing m_pid below ensures this, as the
  // system may give a reaped id to another process.
  if (m_pid <= 0) return -1;
  ::kill(m_pid, signal);
  int status = 0;
  // A server that ignores SIGTERM for ten seconds is killed.
  if (!reapBy(m_pid, Clock::now() + std::chrono::seconds(10), status)) killAndReap(m_pid, status);
  m_pid = -1;
  return status;
}

ProgramResult runProgram(const std::string& executable, const std::vector<std::string>& args,
                         int timeoutSeconds) {
  int out = -1;
  const pid_t pid = spawn(executable, args, out);
  ProgramResult result;
  // One deadline covers both reading and reaping, so a program that closes its output early has
  // only the time left over to end. The predicate is never true, so reading goes on to the end of
  // the stream.
  const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
  result.output = readUntil(out, deadline, [](const std::string&) { return false; }).text;
  close(out);
  int status = 0;
  if (!reapBy(pid, deadline, status)) killAndReap(pid, status);
  // A program ended by a signal, the timeout's SIGKILL included, reports -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace ger::test
