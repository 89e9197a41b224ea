#pragma once
// LocalCache: the results of lookup queries kept per SQL text and parameter values, so that a
// form asking the same lookup again does not go to the database. Each result is tagged with the
// names its SQL text uses (the tables it reads among them): a save tells the cache which tables
// changed, and the cache's freshness check (cache_freshness.h) what other writers changed; every
// result that names one of them is dropped.

#include <cstddef>
#include <functional>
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
  // Drops every result for which `stale` answers true, given the names its SQL text uses (whole
  // identifiers in upper case, sorted, each once).
  void DropWhere(const std::function<bool(const std::vector<std::string>& names)>& stale);
  void Clear();
  std::size_t Size() const;

 private:
  struct Entry {
    std::string key;
    std::vector<std::string> names;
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
