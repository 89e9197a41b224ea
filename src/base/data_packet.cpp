/*
 * Maps field types to and from their wire names, and finds a field's position by name with one
 * search shared by record sets and change logs.
 */
#include "base/data_packet.h"

#include "base/sysutils.h"

namespace {

// Linear scan, so when names repeat the first match wins.
int indexOf(const std::vector<FieldDef>& fields, const std::string& name) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (SameText(fields[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

const char* FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::String: return "string";
    case FieldType::Integer: return "integer";
    case FieldType::Float: return "float";
    case FieldType::DateTime: return "datetime";
  }
  // Reached only by a value outside the enum, as the switch covers its four names.
  return "string";
}

std::optional<FieldType> FieldTypeFromName(const std::string& name) {
  if (name == "string") return FieldType::String;
  if (name == "integer") return FieldType::Integer;
  if (name == "float") return FieldType::Float;
  if (name == "datetime") return FieldType::DateTime;
  return std::nullopt;
}

int DataPacket::fieldIndex(const std::string& name) const { return indexOf(fields, name); }

int Delta::fieldIndex(const std::string& name) const { return indexOf(fields, name); }
