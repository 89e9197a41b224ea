/*
 * Turns declared column types and date-time texts into the types of a data packet, and doubles
 * into text. Declarations are upper-cased and then matched by substring in a fixed order, the
 * first match deciding. The functions share no state.
 */
#include "sql/declared_type.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace ger::sql {

namespace {

std::string upper(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<DeclaredType> parseDeclaredType(const std::string& declared) {
  const std::string name = upper(declared);
  if (name.empty()) return std::nullopt;
  // Affinity-style matching by substrings, as SQLite itself reads declared types.
  if (name.find("TIMESTAMP") != std::string::npos || name.find("DATE") != std::string::npos)
    return DeclaredType{FieldType::DateTime, 0};
  if (name.find("CHAR") != std::string::npos || name.find("TEXT") != std::string::npos ||
      name.find("CLOB") != std::string::npos) {
    int size = 0;
    const auto open = name.find('(');
    // atoi stops at the first character that is not a digit, so VARCHAR(40) gives 40, while TEXT
    // has no parenthesis and keeps 0.
    if (open != std::string::npos) size = std::atoi(name.c_str() + open + 1);
    return DeclaredType{FieldType::String, size};
  }
  if (name.find("INT") != std::string::npos) return DeclaredType{FieldType::Integer, 0};
  if (name.find("REAL") != std::string::npos || name.find("FLOA") != std::string::npos ||
      name.find("DOUB") != std::string::npos || name.find("NUMERIC") != std::string::npos ||
      name.find("DECIMAL") != std::string::npos)
    return DeclaredType{FieldType::Float, 0};
  return std::nullopt;
}

TDateTime parseDatabaseDateTime(const std::string& text) {
  // "YYYY-MM-DD" is 10 characters, the time part 9 more; anything past the seconds (fraction,
  // zone) is not kept by the register's date-times.
  std::string iso = text.substr(0, 19);
  // A bare date ends before this position and passes unchanged; a longer text gets the T of the
  // ISO form.
  if (iso.size() > 10 && iso[10] == ' ') iso[10] = 'T';
  return IsoToDateTime(iso);
}

std::string formatDouble(double value) {
  char buffer[64];
  // Without a precision to_chars writes the shortest text that round-trips, at most 24 characters,
  // so 64 cannot run out. It adds no terminator, hence the pointer range below.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace ger::sql
