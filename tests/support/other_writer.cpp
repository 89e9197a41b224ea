/*
 * Turns one SQL text into an argument list for sqlite3 or psql, starts that client and blocks
 * until it ends, throwing when the start, the wait or the client fails. No shell is involved, so
 * the text travels as one argument and needs no quoting.
 */
#include "support/other_writer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>
#include <vector>

extern char** environ;

namespace ger::test {

namespace {

std::vector<std::string> clientCommand(const TestDatabase& database, const std::string& sql) {
  if (database.kind() == sql::DatabaseKind::SQLite) {
    const std::string path = database.url().substr(std::string("sqlite:").size());
    // The busy wait matches the server's, so that a write never fails on a lock it could wait for.
    return {"sqlite3", "-bail", "-cmd", ".timeout 30000", path, sql};
  }
  return {"psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", database.url(), "-c", sql};
}

}  // namespace

void writeFromAnotherProcess(const TestDatabase& database, const std::string& sql) {
  std::vector<std::string> command = clientCommand(database, sql);
  // The pointers lead into the strings of command, which must stay unchanged until the spawn; the
  // null ends the list.
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error(command[0] + " could not be started");
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(command[0] + " failed (status " + std::to_string(status) +
                             ") running: " + sql);
  }
}

}  // namespace ger::test
