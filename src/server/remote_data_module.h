#pragma once
// rdmImposto, the remote data module of the tax register: its methods by name, with the number
// and kinds of their arguments, over one database connection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rpc/message.h"
#include "sql/connection.h"

namespace ger::server {

class RemoteDataModule {
 public:
  // The name clients ask for.
  static constexpr const char* kServerName = "Ger00400.rdmImposto";

  explicit RemoteDataModule(sql::Connection& db) : m_db(db) {}

  // Runs `method` with `args`. Wrong calls (unknown method, wrong number or kinds of arguments)
  // and refused saves give a failure result; database errors too, in the register's words. A
  // transaction the database aborted for a deadlock or a serialization failure is run again.
  // Saves record their changes as made by `user`.
  rpc::MethodResult call(const std::string& method, const std::vector<rpc::Argument>& args,
                         const std::string& user = {});

  // The reply frame of a packet fetch, written straight from the rows as the database hands
  // them over: the text encodeReplyFrame({id, call(method, args)}) gives. Nothing for the other
  // methods and whenever the call does not succeed (wrong arguments, a database error, a value
  // without a wire form, a reply too large): call() then answers with the failure.
  std::optional<std::string> fetchReplyFrame(const std::optional<std::int64_t>& id,
                                             const std::string& method,
                                             const std::vector<rpc::Argument>& args);
  // The same written into `frame` (its capacity reused): true when it was written; on false
  // `frame` is empty.
  bool fetchReplyFrame(const std::optional<std::int64_t>& id, const std::string& method,
                       const std::vector<rpc::Argument>& args, std::string& frame);

  // Every method name, in the order of the protocol's tables.
  static std::vector<std::string> methodNames();

 private:
  sql::Connection& m_db;
};

}  // namespace ger::server
