#include "brv/local_cache.h"

#include <algorithm>
#include <cctype>

namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool isWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether word occurs in text as a whole identifier (both upper case).
bool containsWord(const std::string& text, const std::string& word) {
  if (word.empty()) return false;
  for (std::size_t pos = text.find(word); pos != std::string::npos;
       pos = text.find(word, pos + 1)) {
    const bool startOk = pos == 0 || !isWordChar(text[pos - 1]);
    const std::size_t end = pos + word.size();
    const bool endOk = end == text.size() || !isWordChar(text[end]);
    if (startOk && endOk) return true;
  }
  return false;
}

// A value written so that different types and values never give the same text.
std::string valueKey(const Variant& value) {
  switch (value.type()) {
    case VarType::Null: return "n";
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
    if (!name.empty() && name[0] == ':') name.erase(0, 1);
    parts.push_back(name + "=" + valueKey(p.value));
  }
  // The same values given in another order are the same lookup.
  std::sort(parts.begin(), parts.end());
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
    if (entry.key == key) return entry.result;
  }
  return std::nullopt;
}

void LocalCache::Store(const std::string& sql, const ger::sql::Params& params,
                       const ger::sql::ResultSet& result) {
  std::lock_guard lock(m_mutex);
  if (!m_enabled || m_capacity == 0) return;
  const std::string key = keyOf(sql, params);
  m_entries.remove_if([&](const Entry& e) { return e.key == key; });
  while (m_entries.size() >= m_capacity) m_entries.pop_front();
  m_entries.push_back(Entry{key, upper(sql), result});
}

void LocalCache::Invalidate(const std::vector<std::string>& tables) {
  std::lock_guard lock(m_mutex);
  for (const std::string& table : tables) {
    const std::string word = upper(table);
    m_entries.remove_if([&](const Entry& e) { return containsWord(e.upperSql, word); });
  }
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
