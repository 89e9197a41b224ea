#pragma once
// Named ":P_X" parameters in SQL texts: finding them, rewriting them to positional "$n" and
// looking their values up by name.

#include <string>
#include <vector>

#include "sql/connection.h"

namespace ger::sql {

// A SQL text with its named parameters replaced by "$1", "$2", ... The same name used twice gets
// the same number; `names` holds, for $n, the name (without colon) at index n-1. Colons inside
// string literals, quoted identifiers and comments are left alone, and so are "::" casts.
struct PositionalSql {
  std::string text;
  std::vector<std::string> names;
};
PositionalSql rewriteNamedParameters(const std::string& sql);

// The value given for a parameter name (with or without colon, any letter case). Raises
// EDatabaseError naming the parameter when it is missing, or when `params` gives it twice.
const Variant& parameterValue(const Params& params, const std::string& name);

// The parameters of one prepared statement, in bind order, and where their values are in the
// caller's `params`. A statement is usually run again and again with the same parameter names
// in the same order, so the last resolution is kept and reused when the names are the same.
class ParameterSlots {
 public:
  ParameterSlots() = default;
  explicit ParameterSlots(std::vector<std::string> names);

  const std::vector<std::string>& names() const { return m_names; }
  // For each name, the index of its value in `params`; raises as parameterValue does.
  const std::vector<std::size_t>& resolve(const Params& params);

 private:
  std::vector<std::string> m_names;
  std::vector<std::string> m_lastNames;  // the names of the params last resolved, in order
  std::vector<std::size_t> m_slots;
  bool m_resolved = false;  // whether m_lastNames and m_slots hold a resolution
};

}  // namespace ger::sql
