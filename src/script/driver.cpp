/*
 * Runs scripts one after another and tallies the results. For each one it parses the text,
 * prepares a database and a server, then forks a child that runs the session and writes its
 * failure lines to a report file. The parent waits, copies the report to the output and judges by
 * the exit status. A page of shared memory tells it which line was running if the child dies. What
 * the scripts have in common, such as the folder, the module and the template database, travels in
 * one Run.
 */
#include "script/driver.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "base/exceptions.h"
#include "script/fresh_database.h"
#include "script/module_library.h"
#include "script/script_session.h"
#include "script/server_process.h"

namespace ger::script {

namespace {

namespace fs = std::filesystem;

// The run's temporary folder, removed with everything in it at the end.
class RunFolder {
 public:
  RunFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/ger-script-XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs the string's own writable
    // buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("não foi possível criar a pasta temporária");
    m_path = pattern;
  }
  ~RunFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    fs::remove_all(m_path, ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

// One int shared with the child, where it keeps the line it is running.
class SharedLine {
 public:
  SharedLine() {
    // MAP_SHARED lets the parent see what the child writes after the fork; a private mapping would
    // give the child its own copy. The mapping must therefore exist before fork().
    void* memory = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                        -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("mmap falhou");
    m_line = static_cast<int*>(memory);
    *m_line = 0;
  }
  ~SharedLine() { munmap(m_line, sizeof(int)); }
  SharedLine(const SharedLine&) = delete;
  SharedLine& operator=(const SharedLine&) = delete;
  volatile int* get() { return m_line; }

 private:
  int* m_line = nullptr;
};

// nullopt means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Removes the database file along with its SQLite side files: for sqlite:/tmp/a.db these are
// /tmp/a.db, /tmp/a.db-wal and /tmp/a.db-shm. A URL with another prefix is left alone.
void removeDatabase(const std::string& url) {
  const std::string prefix = "sqlite:";
  if (url.compare(0, prefix.size(), prefix) != 0) return;
  const fs::path file = url.substr(prefix.size());
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::path path = file;
    path += suffix;
    fs::remove(path, ignored);
  }
}

// fresh stays null when the options name a database, so it may be used only when databaseUrl is
// empty. The two references must outlive the run.
struct Run {
  const DriverOptions& options;
  fs::path folder;
  std::optional<fs::path> module;
  std::optional<fs::path> appServer;
  std::unique_ptr<FreshDatabase> fresh;
  std::ostream& out;
};

// Runs the parsed script in a child process and copies its failure lines to out.
bool runInChild(Run& run, const std::string& name, const ParsedScript& script,
                const SessionSetup& setup, int index) {
  const fs::path report = run.folder / ("script-" + std::to_string(index) + ".out");
  SharedLine line;
  // Text still buffered at the fork would be duplicated in the child and could come out twice.
  std::cout.flush();
  std::cerr.flush();
  run.out.flush();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork falhou");
  if (child == 0) {
    // Only the driver's own lines go to its output; whatever the module prints goes to the
    // error stream.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    bool passed = false;
    {
      // The inner block closes the report before _exit, which runs no destructors and would lose
      // buffered lines.
      std::ofstream childOut(report);
      passed = runSession(name, script, setup, childOut, line.get());
    }
    // The module and the application stay as they are: the process ends without unloading.
    _exit(passed ? 0 : 1);
  }
  int status = 0;
  // A signal handled by the parent can interrupt the wait, which is then simply repeated.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Read however the child ended, so lines that reached the file before a crash are still shown.
  if (auto text = readText(report)) run.out << *text;
  if (WIFEXITED(status)) return WEXITSTATUS(status) == 0;
  const int lineNumber = *line.get();
  std::string source;
  // The source stays empty when no command has that line, as when the child died with the line
  // still at 0.
  for (const Command& command : script.commands) {
    if (command.line == lineNumber) source = command.source;
  }
  const std::string reason = WIFSIGNALED(status)
                                 ? "a execução terminou com o sinal " +
                                       std::to_string(WTERMSIG(status)) + " (" +
                                       strsignal(WTERMSIG(status)) + ")"
                                 : "a execução terminou de forma anormal";
  run.out << failureLine(name, lineNumber, source, reason) << "\n";
  return false;
}

bool runScript(Run& run, const std::string& name, int index) {
  const auto text = readText(name);
  if (!text) {
    run.out << failureLine(name, 0, {}, "não foi possível ler o script") << "\n";
    return false;
  }
  const ParsedScript script = parseScript(*text);
  if (!script.problems.empty()) {
    // A script that cannot be read whole is not run: its actions would stop half way.
    for (const SyntaxProblem& problem : script.problems) {
      run.out << failureLine(name, problem.line, problem.source, problem.message) << "\n";
    }
    return false;
  }
  if (!run.module) {
    run.out << failureLine(name, 0, {},
                           "módulo libger004.so não encontrado; indique-o em IMPOSTOS_MODULE")
            << "\n";
    return false;
  }

  SessionSetup setup;
  setup.module = *run.module;
  setup.settingsFile = run.folder / "impostos.conf";
  const std::string copyName = "script-" + std::to_string(index);
  // A database given in the options is shared by all scripts of the run; otherwise each gets a
  // copy named after its index. This stands outside the try below, so a failed copy ends the whole
  // run, not just this script.
  setup.databaseUrl = run.options.databaseUrl ? *run.options.databaseUrl : run.fresh->copy(copyName);
  bool passed = false;
  try {
    // Declared inside the try so that the server object is destroyed, on success or failure,
    // before the database files are removed below.
    std::unique_ptr<ServerProcess> server;
    if (run.options.serverHost) {
      setup.serverHost = *run.options.serverHost;
      setup.serverPort = run.options.serverPort;
    } else if (!run.appServer) {
      throw std::runtime_error("ger-appserver não encontrado; indique-o em IMPOSTOS_APPSERVER");
    } else {
      server = std::make_unique<ServerProcess>(*run.appServer, setup.databaseUrl,
                                               run.folder / (copyName + "-server.log"));
      setup.serverHost = server->host();
      setup.serverPort = server->port();
    }
    passed = runInChild(run, name, script, setup, index);
  } catch (const std::exception& error) {
    run.out << failureLine(name, 0, {}, error.what()) << "\n";
    passed = false;
  }
  if (!run.options.databaseUrl) removeDatabase(setup.databaseUrl);
  return passed;
}

}  // namespace

int runDriver(const DriverOptions& options, std::ostream& out, std::ostream& err) {
  int passed = 0;
  int failed = 0;
  try {
    // Declared before run, so it is destroyed after it and the folder outlives the template
    // database's object.
    RunFolder folder;
    const fs::path driverFolder = executableFolder();
    Run run{options, folder.path(), findModule(driverFolder), findAppServer(driverFolder), nullptr,
            out};
    if (!options.databaseUrl) {
      run.fresh = std::make_unique<FreshDatabase>(folder.path(), options.schemaOnly);
    }
    for (std::size_t i = 0; i < options.scripts.size(); ++i) {
      if (runScript(run, options.scripts[i], static_cast<int>(i))) {
        ++passed;
      } else {
        ++failed;
      }
    }
  } catch (const Exception& error) {
    err << "ger-script: " << error.Message() << "\n";
    // Scripts never reached count as failed: if the third of five throws after two passed, the
    // result is 2 passed, 3 failed.
    failed = static_cast<int>(options.scripts.size()) - passed;
  } catch (const std::exception& error) {
    err << "ger-script: " << error.what() << "\n";
    failed = static_cast<int>(options.scripts.size()) - passed;
  }
  out << passed << " passed, " << failed << " failed" << std::endl;
  return failed == 0 ? 0 : 1;
}

}  // namespace ger::script
