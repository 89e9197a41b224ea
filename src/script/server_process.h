#pragma once
// ServerProcess: one ger-appserver started for a script on a free loopback port, stopped when
// the object goes away.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace ger::script {

class ServerProcess {
 public:
  // Starts `executable --db URL --listen 127.0.0.1:0` with its output in logFile and waits for
  // its first line, "listening on 127.0.0.1:PORT". Throws std::runtime_error (with the
  // server's output) when it exits or prints something else first.
  ServerProcess(const std::filesystem::path& executable, const std::string& databaseUrl,
                const std::filesystem::path& logFile);
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  // Asks the server to stop (SIGTERM) and waits for it; kills it when it does not stop.
  ~ServerProcess();

  const std::string& host() const { return m_host; }
  std::uint16_t port() const { return m_port; }

 private:
  void stop();

  pid_t m_pid = -1;
  std::string m_host = "127.0.0.1";
  std::uint16_t m_port = 0;
};

}  // namespace ger::script
