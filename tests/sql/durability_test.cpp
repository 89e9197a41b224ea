// A process killed while it writes leaves a consistent SQLite file that holds every transaction
// it had acknowledged, and none half applied.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "sql/transaction.h"
#include "support/test_database.h"

namespace ger::sql {
namespace {

// Child: writes numbered transactions of two rows each and reports every commit on the pipe.
[[noreturn]] void writeUntilKilled(const std::string& url, int ackFd) {
  try {
    auto connection = openDatabase(url);
    for (int n = 0;; ++n) {
      Transaction transaction(*connection);
      for (const char* half : {"a", "b"})
        connection->execute("INSERT INTO T (K, N) VALUES (:K, :N)",
                            {{"K", std::to_string(n) + half}, {"N", n}});
      transaction.commit();
      if (write(ackFd, &n, sizeof n) != sizeof n) _exit(3);
    }
  } catch (...) {
    _exit(2);
  }
}

TEST(Durability, KilledWriterLosesNoAcknowledgedTransaction) {
  test::TestDatabase database(DatabaseKind::SQLite);
  database.connect()->execute("CREATE TABLE T (K VARCHAR(12) NOT NULL PRIMARY KEY, N INTEGER)");

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    writeUntilKilled(database.url(), fds[1]);
  }
  close(fds[1]);
  int acknowledged = -1;
  for (int n; acknowledged < 100 && read(fds[0], &n, sizeof n) == sizeof n;) acknowledged = n;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
  ASSERT_GE(acknowledged, 100);

  auto connection = database.connect();
  EXPECT_EQ(connection->query("PRAGMA integrity_check").rows.at(0).at(0), Variant("ok"));
  // Every transaction is whole (the writer may have committed a few more than we read), and
  // every acknowledged one is there.
  EXPECT_TRUE(connection->query("SELECT N FROM T GROUP BY N HAVING COUNT(*) <> 2").empty())
      << "a transaction was half applied";
  EXPECT_EQ(connection->query("SELECT K FROM T WHERE N <= :LAST", {{"LAST", acknowledged}})
                .rows.size(),
            static_cast<std::size_t>(2 * (acknowledged + 1)));
}

}  // namespace
}  // namespace ger::sql
