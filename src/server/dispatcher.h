#pragma once
// The protocol logic of the server, free of I/O: a request in, a reply out. It checks the access
// key (from a scan of the request's top level, before the request is decoded whole) and the
// server name, then runs the remote data module's method; nothing escapes as an exception,
// every failure becomes an error reply.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "rpc/message.h"
#include "server/connection_pool.h"
#include "sql/connection.h"

namespace ger::server {

class Dispatcher {
 public:
  // `key`: when set, every request must carry exactly this key. Requests run on `db`.
  Dispatcher(sql::Connection& db, std::optional<std::string> key);
  // Each request that passes the checks runs on a connection of `pool`, taken for that request
  // only; one that finds none free within `wait` is answered "Servidor ocupado; tente
  // novamente.".
  Dispatcher(ConnectionPool& pool, std::chrono::milliseconds wait, std::optional<std::string> key);

  rpc::Reply handle(const rpc::Request& request);

  // One frame's body in, the framed reply out: also answers bodies that are not valid requests,
  // and replies too large for a frame. Packet fetches are written straight from the database
  // rows into the frame, the same text as encoding handle()'s reply.
  std::string handleFrame(std::string_view body);
  // The same written into `frame`, replacing its content and reusing its capacity, so that a
  // session answers from one buffer.
  void handleFrame(std::string_view body, std::string& frame);

  // The reply to a frame whose length was 0 or over the limit.
  static std::string badLengthReplyFrame();

  // Whether a request has passed the access key and server name checks.
  bool acceptedARequest() const { return m_accepted; }

 private:
  // Whether a request carrying `key` may be served.
  bool keyAccepted(const std::optional<std::string>& key) const;
  // The failure of a request refused before any method runs (access key, server name).
  std::optional<rpc::MethodResult> refusal(const rpc::Request& request) const;
  // The reply to a decoded request; nothing when `streamed` was given and the reply was
  // written straight into it.
  std::optional<rpc::Reply> answer(const rpc::Request& request, std::string* streamed);

  // What a request that was answered keeps for the next one at most: texts and argument lists
  // grown beyond these are given back.
  static constexpr std::size_t kKeptText = 4096;
  static constexpr std::size_t kKeptArguments = 64;

  sql::Connection* m_db = nullptr;
  ConnectionPool* m_pool = nullptr;
  std::chrono::milliseconds m_wait{0};
  std::optional<std::string> m_key;
  bool m_accepted = false;
  rpc::Request m_request;  // the request being answered, its strings kept for the next one
};

}  // namespace ger::server
