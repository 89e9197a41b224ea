#pragma once
// A connection that hands every call to another one: the base of test and benchmark wrappers
// that watch what reaches the database (they override the calls they watch).

#include <memory>

#include "sql/connection.h"

namespace ger::test {

class ForwardingConnection : public sql::Connection {
 public:
  explicit ForwardingConnection(std::unique_ptr<sql::Connection> inner)
      : m_inner(std::move(inner)) {}
  sql::DatabaseKind kind() const override { return m_inner->kind(); }
  sql::ResultSet query(const std::string& sql, const sql::Params& params) override {
    return m_inner->query(sql, params);
  }
  std::int64_t execute(const std::string& sql, const sql::Params& params) override {
    return m_inner->execute(sql, params);
  }
  void begin() override { m_inner->begin(); }
  void commit() override { m_inner->commit(); }
  void rollback() override { m_inner->rollback(); }
  bool inTransaction() const override { return m_inner->inTransaction(); }
  bool tableExists(const std::string& table) override { return m_inner->tableExists(table); }
  std::optional<sql::DataVersion> dataVersion() override { return m_inner->dataVersion(); }

 private:
  std::unique_ptr<sql::Connection> m_inner;
};

}  // namespace ger::test
