/*
 * Keeps query results in a list ordered by age, each under a key built from its SQL text and
 * parameters. Store also tags the entry with the identifiers of the SQL, and Invalidate and
 * DropWhere choose what to drop by those tags alone. One mutex guards the list; the public methods
 * here take it themselves, so none may be called while it is already held.
 */
#include "brv/local_cache.h"

#include <algorithm>
#include <cctype>

namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // accented bytes can be.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool isWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The identifiers of a SQL text, in upper case, sorted, each once.
std::vector<std::string> namesIn(const std::string& sql) {
  std::vector<std::string> names;
  // "select NOME from CONTAS where ID = :id" gives CONTAS, FROM, ID, NOME, SELECT, WHERE. Keywords
  // and words inside literals are kept too; they can cause an extra drop but never hide a table.
  for (std::size_t pos = 0; pos < sql.size();) {
    if (!isWordChar(sql[pos])) {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    while (end < sql.size() && isWordChar(sql[end])) ++end;
    names.push_back(upper(std::string_view(sql).substr(pos, end - pos)));
    pos = end;
  }
  // The order matters beyond removing duplicates: Invalidate searches these names with
  // binary_search.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// A value written so that different types and values never give the same text.
std::string valueKey(const Variant& value) {
  switch (value.type()) {
    case VarType::Null: return "n";
    // The length prefix marks where the text ends, so its content cannot pass for another part of
    // the key: "ab" becomes "s2:ab".
    case VarType::String: return "s" + std::to_string(value.string().size()) + ":" + value.string();
    case VarType::Boolean: return value.boolean() ? "b1" : "b0";
    default: return "v" + value.toString();
  }
}

}  // namespace

void LocalCache::SetEnabled(bool enabled) {
  std::lock_guard lock(m_mutex);
  m_enabled = enabled;
  if (!enabled) m_entries.clear();
}

std::string LocalCache::keyOf(const std::string& sql, const ger::sql::Params& params) {
  std::vector<std::string> parts;
  parts.reserve(params.size());
  for (const ger::sql::Param& p : params) {
    std::string name = upper(p.name);
    // ":id" and "ID" name the same parameter.
    if (!name.empty() && name[0] == ':') name.erase(0, 1);
    parts.push_back(name + "=" + valueKey(p.value));
  }
  // The same values given in another order are the same lookup.
  std::sort(parts.begin(), parts.end());
  // The SQL is compared exactly, so a difference in spacing or letter case makes a separate entry.
  std::string key = std::to_string(sql.size()) + ":" + sql;
  for (const std::string& part : parts) key += "\x1f" + part;
  return key;
}

std::optional<ger::sql::ResultSet> LocalCache::Find(const std::string& sql,
                                                    const ger::sql::Params& params) const {
  std::lock_guard lock(m_mutex);
  if (!m_enabled) return std::nullopt;
  const std::string key = keyOf(sql, params);
  for (const Entry& entry : m_entries) {
    // Returns a copy made under the lock. A hit does not move the entry, so age counts from
    // storing, not from last use.
    if (entry.key == key) return entry.result;
  }
  return std::nullopt;
}

void LocalCache::Store(const std::string& sql, const ger::sql::Params& params,
                       const ger::sql::ResultSet& result) {
  std::lock_guard lock(m_mutex);
  // Capacity 0 must leave here, or the loop below would pop from an empty list.
  if (!m_enabled || m_capacity == 0) return;
  const std::string key = keyOf(sql, params);
  // Removing the old entry first lets a repeated lookup replace itself without pushing out
  // another, and makes it the newest.
  m_entries.remove_if([&](const Entry& e) { return e.key == key; });
  while (m_entries.size() >= m_capacity) m_entries.pop_front();
  m_entries.push_back(Entry{key, namesIn(sql), result});
}

void LocalCache::Invalidate(const std::vector<std::string>& tables) {
  std::vector<std::string> changed;
  for (const std::string& table : tables) changed.push_back(upper(table));
  // No lock is taken here, since DropWhere takes it and a std::mutex cannot be locked twice by the
  // same thread.
  DropWhere([&](const std::vector<std::string>& names) {
    return std::any_of(changed.begin(), changed.end(), [&](const std::string& table) {
      return std::binary_search(names.begin(), names.end(), table);
    });
  });
}

void LocalCache::DropWhere(
    const std::function<bool(const std::vector<std::string>& names)>& stale) {
  std::lock_guard lock(m_mutex);
  // The callback runs under the lock and must not call back into this cache.
  m_entries.remove_if([&](const Entry& e) { return stale(e.names); });
}

void LocalCache::Clear() {
  std::lock_guard lock(m_mutex);
  m_entries.clear();
}

std::size_t LocalCache::Size() const {
  std::lock_guard lock(m_mutex);
  return m_entries.size();
}

LocalCache& SharedLocalCache() {
  static LocalCache cache;
  return cache;
}
