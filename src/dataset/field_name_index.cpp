#include "dataset/field_name_index.h"

#include <algorithm>

#include "dataset/field.h"

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::size_t FieldNameIndex::CaseInsensitiveHash::operator()(std::string_view name) const {
  // FNV-1a over the lower-cased bytes: names are short, so this beats building a folded copy.
  std::size_t hash = 14695981039346656037ull;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(lowerAscii(c));
    hash *= 1099511628211ull;
  }
  return hash;
}

bool FieldNameIndex::CaseInsensitiveEqual::operator()(std::string_view a,
                                                      std::string_view b) const {
  if (a.size() != b.size()) return false;
  // Callers mostly write a name as the design does, so the exact comparison usually decides.
  if (a == b) return true;
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

TField* FieldNameIndex::find(const std::string& name) const {
  const auto it = m_fields.find(name);
  return it == m_fields.end() ? nullptr : it->second;
}

void FieldNameIndex::rebuild(const std::vector<TField*>& fields) {
  m_fields.clear();
  m_fields.reserve(fields.size());
  for (TField* field : fields) m_fields.emplace(field->FieldName, field);
}
