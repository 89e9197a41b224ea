#include "brv/cache_freshness.h"

#include <algorithm>

#include "base/exceptions.h"
#include "brv/local_cache.h"
#include "sql/change_counters.h"
#include "ui/application.h"

namespace {

using Counters = std::map<std::string, std::int64_t>;

// Whether a result naming `names` may be out of date: it names a table whose counter moved (or
// was not counted before), or no counted table at all, so that its tables' changes are unknown.
bool mayBeStale(const std::vector<std::string>& names, const Counters& before,
                const Counters& now) {
  bool namesACountedTable = false;
  for (const std::string& name : names) {
    const auto current = now.find(name);
    if (current == now.end()) continue;
    namesACountedTable = true;
    const auto previous = before.find(name);
    if (previous == before.end() || previous->second != current->second) return true;
  }
  return !namesACountedTable;
}

}  // namespace

void CacheFreshness::BeforeLookup(LocalCache& cache, ger::sql::Connection& db) {
  if (!cache.Enabled()) return;
  std::lock_guard lock(m_mutex);
  const std::uint64_t action = UserActionCount();
  if (m_lookedInAction == action && m_connection == &db) return;
  m_lookedInAction = action;
  if (m_connection != &db) {
    // What was seen on another connection says nothing of this one.
    forget();
    cache.Clear();
    m_connection = &db;
  }
  try {
    look(cache, db);
  } catch (const Exception&) {
    forget();
    cache.Clear();
  }
}

void CacheFreshness::look(LocalCache& cache, ger::sql::Connection& db) {
  const std::optional<ger::sql::DataVersion> version = db.dataVersion();
  if (version && version == m_version) return;  // nothing was committed since the last look
  if (!m_hasCounterTable) m_hasCounterTable = db.tableExists(ger::sql::kChangeCounterTable);
  if (!m_hasCounterTable) {
    cache.Clear();
    m_counters.reset();
    m_version = version;
    return;
  }
  Counters now = ger::sql::readChangeCounters(db);
  if (m_counters) {
    cache.DropWhere([&](const std::vector<std::string>& names) {
      return mayBeStale(names, *m_counters, now);
    });
  } else {
    cache.Clear();
  }
  m_counters = std::move(now);
  m_version = version;
}

void CacheFreshness::forget() {
  m_version.reset();
  m_counters.reset();
  m_hasCounterTable = false;
}

void CacheFreshness::Reset() {
  std::lock_guard lock(m_mutex);
  forget();
  m_lookedInAction.reset();
  m_connection = nullptr;
}

CacheFreshness& SharedCacheFreshness() {
  static CacheFreshness freshness;
  return freshness;
}
