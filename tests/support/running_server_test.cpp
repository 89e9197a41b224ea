// The server launcher with small stand-in programs: a server that dies, says nothing or says
// something else fails with the reason, and its process does not outlive the failure.

#include "support/running_server.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace ger::test {
namespace {

// A shell that writes its process id to `pidFile`, then becomes `script`.
ServerCommand shell(const std::string& pidFile, const std::string& script) {
  return {"sh", {"-c", "echo $$ > '" + pidFile + "'; " + script}, std::chrono::seconds(1)};
}

pid_t pidIn(const std::string& pidFile) {
  std::ifstream in(pidFile);
  pid_t pid = -1;
  in >> pid;
  return pid;
}

TEST(RunningServerTest, AServerThatDiesOrSaysNothingFailsWithTheReasonAndIsGone) {
  TempDir dir;
  const std::string pidFile = (dir.path() / "pid").string();
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> reason;  // each part must be in the message
  };
  const Case cases[] = {
      {"silent", "exec sleep 60",
       {"sh did not announce its address within 1 s and was killed", "printed \"\""}},
      {"silent after a partial line", "printf 'listening on'; exec sleep 60",
       {"did not announce its address within 1 s", "printed \"listening on\""}},
      {"dying", "printf 'starting'; exit 3",
       {"sh ended before announcing its address (exit status 3)", "printed \"starting\""}},
      {"another line", "echo 'ready'; exec sleep 60",
       {"sh announced \"ready\" instead of \"listening on 127.0.0.1:PORT\""}},
      {"another address", "echo 'listening on 0.0.0.0:4000'; exec sleep 60",
       {"announced \"listening on 0.0.0.0:4000\""}},
      {"no port", "echo 'listening on 127.0.0.1:'; exec sleep 60",
       {"announced \"listening on 127.0.0.1:\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(pidFile.c_str());
    try {
      RunningServer server(shell(pidFile, c.script));
      ADD_FAILURE() << "the launcher accepted the server";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      for (const std::string& part : c.reason) {
        EXPECT_NE(message.find(part), std::string::npos) << message;
      }
    }
    // Killed and reaped: no process of that id is left, not even a zombie.
    const pid_t pid = pidIn(pidFile);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
  }
}

TEST(RunningServerTest, AProgramThatCannotRunFailsAtOnce) {
  try {
    RunningServer server(ServerCommand{"./no-such-server", {}});
    ADD_FAILURE() << "the launcher accepted a program that does not exist";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("ended before announcing its address (exit status 127"),
              std::string::npos)
        << e.what();
  }
}

TEST(RunningServerTest, AnAnnouncedPortIsReadAndTheServerIsStopped) {
  TempDir dir;
  const std::string pidFile = (dir.path() / "pid").string();
  RunningServer server(shell(pidFile, "echo 'listening on 127.0.0.1:4321'; exec sleep 60"));
  EXPECT_EQ(server.port(), 4321);
  EXPECT_EQ(server.pid(), pidIn(pidFile));
  const int status = server.stop();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(server.pid(), -1);
}

}  // namespace
}  // namespace ger::test
