/*
 * Turns named SQL parameters into numbered ones and finds their values in the caller's list. The
 * rewriter walks the text once, copying quoted runs, comments and casts unchanged, and records
 * each distinct name in order of first use. ParameterSlots then maps those names to indexes in the
 * caller's params. Both steps compare names through sameName, so a leading colon and ASCII letter
 * case make no difference.
 */
#include "sql/named_parameters.h"

#include <cctype>
#include <string_view>

#include "base/exceptions.h"

namespace ger::sql {

namespace {

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string_view bareName(std::string_view name) {
  if (!name.empty() && name.front() == ':') name.remove_prefix(1);
  return name;
}

// Names are ASCII identifiers: folding a-z is all the case-insensitive match needs, without a
// locale lookup per character.
char foldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameName(std::string_view a, std::string_view b) {
  a = bareName(a);
  b = bareName(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && foldAscii(a[i]) != foldAscii(b[i])) return false;
  }
  return true;
}

// Scans the whole list even after a match, because a later duplicate must raise; params.size()
// stands for "not found yet". P_X and :p_x count as the same name given twice.
std::size_t parameterIndex(const Params& params, const std::string& name) {
  std::size_t found = params.size();
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (!sameName(params[i].name, name)) continue;
    if (found != params.size())
      throw EDatabaseError("Parâmetro informado duas vezes: " + std::string(bareName(name)));
    found = i;
  }
  if (found == params.size())
    throw EDatabaseError("Parâmetro sem valor: " + std::string(bareName(name)));
  return found;
}

// Index just past a quoted run that starts at `pos` with `quote`; a doubled quote is an escaped
// one. An unterminated run ends the text (the database reports the syntax error).
std::size_t skipQuoted(const std::string& sql, std::size_t pos, char quote) {
  std::size_t i = pos + 1;
  while (i < sql.size()) {
    if (sql[i] == quote) {
      // In 'it''s' the pair in the middle is stepped over as one, so the run ends at the last
      // quote.
      if (i + 1 < sql.size() && sql[i + 1] == quote) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return sql.size();
}

}  // namespace

PositionalSql rewriteNamedParameters(const std::string& sql) {
  PositionalSql out;
  out.text.reserve(sql.size());
  std::size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    // By default one character is copied; the branches below widen the run to be copied whole.
    std::size_t end = i + 1;
    if (c == '\'' || c == '"') {
      end = skipQuoted(sql, i, c);
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      end = sql.find('\n', i);
      end = end == std::string::npos ? sql.size() : end;
    } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      end = sql.find("*/", i + 2);
      end = end == std::string::npos ? sql.size() : end + 2;
    } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
      // Both colons are consumed together; otherwise the second one in "::text" would start a
      // parameter called text.
      end = i + 2;  // a cast, not a parameter
    } else if (c == ':' && i + 1 < sql.size() && isNameStart(sql[i + 1])) {
      end = i + 1;
      while (end < sql.size() && isNameChar(sql[end])) ++end;
      const std::string name = sql.substr(i + 1, end - i - 1);
      // A linear search gives a repeated name its earlier number: "a = :P_X OR b = :p_x" becomes
      // "a = $1 OR b = $1", and names keeps the first spelling, P_X.
      std::size_t number = 0;
      while (number < out.names.size() && !sameName(out.names[number], name)) ++number;
      if (number == out.names.size()) out.names.push_back(name);
      out.text += '$';
      out.text += std::to_string(number + 1);
      i = end;
      continue;
    }
    out.text.append(sql, i, end - i);
    i = end;
  }
  return out;
}

const Variant& parameterValue(const Params& params, const std::string& name) {
  return params[parameterIndex(params, name)].value;
}

ParameterSlots::ParameterSlots(std::vector<std::string> names) : m_names(std::move(names)) {}

const std::vector<std::size_t>& ParameterSlots::resolve(const Params& params) {
  // m_resolved tells a first call with empty params from a repeated one; without it that call
  // would return no slots instead of raising for missing values. The names are compared exactly
  // and in order, since the slots are positions; a mere change of letter case just resolves again.
  bool same = m_resolved && params.size() == m_lastNames.size();
  for (std::size_t i = 0; same && i < params.size(); ++i) same = params[i].name == m_lastNames[i];
  if (same) return m_slots;
  // Resolved into a new list first, so that a failure leaves the kept resolution intact.
  std::vector<std::size_t> slots;
  slots.reserve(m_names.size());
  for (const std::string& name : m_names) slots.push_back(parameterIndex(params, name));
  // Nothing is stored until each name has been found. The returned reference is to this member, so
  // a later resolve may change what the caller sees.
  m_slots = std::move(slots);
  m_lastNames.clear();
  m_lastNames.reserve(params.size());
  for (const Param& param : params) m_lastNames.push_back(param.name);
  m_resolved = true;
  return m_slots;
}

}  // namespace ger::sql
