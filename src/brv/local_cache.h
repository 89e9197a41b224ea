#pragma once
// LocalCache: the results of lookup queries kept per SQL text and parameter values, so that a
// form asking the same lookup again does not go to the database. A save tells the cache which
// tables changed; every result whose SQL text names one of them is dropped.

#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sql/connection.h"

class LocalCache {
 public:
  explicit LocalCache(std::size_t capacity = 256) : m_capacity(capacity) {}

  bool Enabled() const { return m_enabled; }
  // Disabling also empties the cache.
  void SetEnabled(bool enabled);

  std::optional<ger::sql::ResultSet> Find(const std::string& sql,
                                          const ger::sql::Params& params) const;
  // Keeps a result; the oldest one goes when the cache is full.
  void Store(const std::string& sql, const ger::sql::Params& params,
             const ger::sql::ResultSet& result);
  // Drops every result whose SQL text names one of the tables (whole words, any letter case).
  void Invalidate(const std::vector<std::string>& tables);
  void Clear();
  std::size_t Size() const;

 private:
  struct Entry {
    std::string key;
    std::string upperSql;
    ger::sql::ResultSet result;
  };
  static std::string keyOf(const std::string& sql, const ger::sql::Params& params);

  mutable std::mutex m_mutex;
  std::list<Entry> m_entries;  // oldest first
  std::size_t m_capacity;
  bool m_enabled = true;
};

// The process-wide cache the query component uses.
LocalCache& SharedLocalCache();
