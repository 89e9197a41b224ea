#include "server/packet_query.h"

#include "ui/exceptions.h"

namespace ger::server {

namespace {

bool hasFieldType(const Variant& value, FieldType type) {
  switch (value.type()) {
    case VarType::Null: return true;
    case VarType::String: return type == FieldType::String;
    case VarType::Float: return type == FieldType::Float;
    case VarType::Integer: return type == FieldType::Integer;
    case VarType::DateTime: return type == FieldType::DateTime;
    case VarType::Boolean: return false;
  }
  return false;
}

}  // namespace

Variant toFieldType(const Variant& value, FieldType type) {
  if (value.isNull()) return value;
  switch (type) {
    case FieldType::String:
      return value.type() == VarType::String ? value : Variant(value.toString());
    case FieldType::Float:
      return value.type() == VarType::Float ? value : Variant(value.toDouble());
    case FieldType::Integer:
      return value.type() == VarType::Integer ? value : Variant(value.toInt());
    case FieldType::DateTime:
      if (value.type() == VarType::DateTime) return value;
      return Variant(IsoToDateTime(value.toString()));
  }
  return value;
}

DataPacket queryPacket(sql::Connection& db, const std::string& sql, const sql::Params& params,
                       const PacketLayout& layout) {
  sql::ResultSet result = db.query(sql, params);
  if (result.columns.size() != layout.fields.size()) {
    throw EDatabaseError("A consulta devolveu " + std::to_string(result.columns.size()) +
                         " colunas, esperadas " + std::to_string(layout.fields.size()) + ".");
  }
  DataPacket packet;
  packet.fields = layout.fields;
  packet.rows.reserve(result.rows.size());
  for (Row& row : result.rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (!hasFieldType(row[i], layout.fields[i].type)) {
        row[i] = toFieldType(row[i], layout.fields[i].type);
      }
    }
    packet.rows.push_back(std::move(row));
  }
  return packet;
}

}  // namespace ger::server
