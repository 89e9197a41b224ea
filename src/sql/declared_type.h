#pragma once
// Reading column types and date-time texts the way both drivers need them.

#include <optional>
#include <string>

#include "base/data_packet.h"
#include "base/date_time.h"

namespace ger::sql {

// The field type and string size of a declared SQL column type ("VARCHAR(40)", "INTEGER",
// "DOUBLE PRECISION", "TIMESTAMP", ...), or nothing when the text names no known type.
struct DeclaredType {
  FieldType type = FieldType::String;
  int size = 0;
};
std::optional<DeclaredType> parseDeclaredType(const std::string& declared);

// A date-time as databases print it ("YYYY-MM-DD HH:MM:SS[.fff][+zz]" or with a "T"); fractions
// of a second and zones are dropped. Raises EConvertError on anything else.
TDateTime parseDatabaseDateTime(const std::string& text);

// Shortest text that reads back as exactly the same double.
std::string formatDouble(double value);

}  // namespace ger::sql
