#pragma once
// CacheFreshness: keeps the lookup cache no older than the last commit made, by any writer,
// before the current user action began. At the first lookup of each user action it asks the
// database what changed since it last looked, from the tables' change counters
// (sql/change_counters.h), and drops the results that name a changed table. On SQLite the data
// version comes first and spares reading the counters when nothing at all was committed. A
// database without counters cannot tell: the whole cache goes at every action then.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "sql/connection.h"

class LocalCache;

class CacheFreshness {
 public:
  // Run before a lookup is answered from `cache`, with the connection the lookup runs on.
  // Failures of the look are not the lookup's: the cache is emptied and the lookup goes on.
  void BeforeLookup(LocalCache& cache, ger::sql::Connection& db);
  // Forgets what was seen (the shared connection was replaced).
  void Reset();

 private:
  void look(LocalCache& cache, ger::sql::Connection& db);
  void forget();

  std::mutex m_mutex;
  std::optional<std::uint64_t> m_lookedInAction;
  const ger::sql::Connection* m_connection = nullptr;
  std::optional<ger::sql::DataVersion> m_version;
  // The counters at the last look; nothing before the first or without a counter table.
  std::optional<std::map<std::string, std::int64_t>> m_counters;
  bool m_hasCounterTable = false;
};

// The freshness of the process-wide cache (SharedLocalCache) the query component uses.
CacheFreshness& SharedCacheFreshness();
