#pragma once
// In-memory data packets and deltas: what a fetch method returns and a save method receives.
// The wire codec (rpc/) serialises exactly these structures.

#include <optional>
#include <string>
#include <vector>

#include "base/variant.h"

enum class FieldType { String, Integer, Float, DateTime };

// "string", "integer", "float", "datetime" (the names the wire format uses).
const char* FieldTypeName(FieldType type);
std::optional<FieldType> FieldTypeFromName(const std::string& name);

struct FieldDef {
  std::string name;
  FieldType type = FieldType::String;
  int size = 0;  // characters, for strings; 0 otherwise
  bool operator==(const FieldDef&) const = default;
};

using Row = std::vector<Variant>;

// A whole record set: field definitions and rows in field order.
struct DataPacket {
  std::vector<FieldDef> fields;
  std::vector<Row> rows;

  // Index of the field of that name (exact, case-insensitive), or -1.
  int fieldIndex(const std::string& name) const;
  bool operator==(const DataPacket&) const = default;
};

enum class ChangeOp { Insert, Update, Delete };

// One entry of a change log. An insert carries newRow, a delete oldRow, an update both, each a
// whole row in field order.
struct DeltaChange {
  ChangeOp op = ChangeOp::Insert;
  Row oldRow;
  Row newRow;
  bool operator==(const DeltaChange&) const = default;
};

// The change log of one client data set, as it goes back to the server.
struct Delta {
  std::vector<FieldDef> fields;
  std::vector<DeltaChange> changes;

  int fieldIndex(const std::string& name) const;
  bool operator==(const Delta&) const = default;
};
