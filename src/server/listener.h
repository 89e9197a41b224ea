#pragma once
// The application server's TCP listener: accepts connections and gives each its own session
// (a thread), so connections are served concurrently and each in order; the sessions share one
// bounded pool of database connections.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/connection_pool.h"
#include "server/server_options.h"

namespace ger::server {

class Listener {
 public:
  // `connect` opens one connection of the database pool.
  Listener(ServerOptions options, ConnectionFactory connect);
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener();

  // Binds and listens on the configured address. Raises std::runtime_error when it cannot.
  void open();
  // The port it listens on (the chosen one when the options asked for port 0).
  std::uint16_t port() const;

  // Accepts and serves connections until stop(); then closes every session and returns.
  void run();
  // Makes run() return; callable from any thread, also from a signal-waiting thread.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace ger::server
