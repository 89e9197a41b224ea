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

}  // namespace ger::sql
