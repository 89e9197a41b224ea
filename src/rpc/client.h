#pragma once
// Blocking client of the application server: one TCP connection, one call at a time. The
// connection is opened on the first call (or by connect()); when it breaks, the call in progress
// fails with ESocketError and the next call connects again.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/message.h"

namespace ger::rpc {

class Client {
 public:
  Client();
  Client(std::string host, std::uint16_t port);
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  ~Client();

  // Where the server listens; takes effect at the next connection.
  void setEndpoint(std::string host, std::uint16_t port);
  const std::string& host() const;
  std::uint16_t port() const;

  // The access key sent with every request (servers started with a key file require it).
  void setKey(std::optional<std::string> key);
  // The user name sent with every request, recorded by the server with the changes it saves.
  void setUser(std::optional<std::string> user);

  // Longest wait for connecting, sending or the reply of one call (default two minutes).
  void setTimeout(std::chrono::milliseconds timeout);

  // Opens the connection (a no-op when open). Raises ESocketError with a Portuguese message.
  void connect();
  void disconnect();
  bool connected() const;

  // Calls `method` of the remote data module `server`. A result that reports a failure is
  // returned as such; ESocketError is raised only when the call could not be completed (no
  // connection, broken connection, timeout, an answer that is not a valid reply).
  MethodResult call(const std::string& server, const std::string& method,
                    const std::vector<Argument>& args = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace ger::rpc
