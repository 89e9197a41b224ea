#pragma once
// FieldNameIndex: finds a data set's field by name without regard to letter case, without
// walking every field. Field names may be changed while attached, so the index is only a
// guess: the data set confirms what it answers and rebuilds it when it missed a field.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TField;

class FieldNameIndex {
 public:
  // The field indexed under the name (ASCII letters in any case), or nullptr.
  TField* find(const std::string& name) const;
  // Indexes the fields by their current names; of equal names the first is kept.
  void rebuild(const std::vector<TField*>& fields);
  void clear() { m_fields.clear(); }

 private:
  struct CaseInsensitiveHash {
    std::size_t operator()(std::string_view name) const;
  };
  struct CaseInsensitiveEqual {
    bool operator()(std::string_view a, std::string_view b) const;
  };

  std::unordered_map<std::string, TField*, CaseInsensitiveHash, CaseInsensitiveEqual> m_fields;
};
