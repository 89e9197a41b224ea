#pragma once
// Runs a SELECT whose columns are, in order, the fields of a packet layout, and returns the
// rows as that packet with every value in its field's type.

#include <string>

#include "data/data_packet.h"
#include "server/packet_fields.h"
#include "sql/connection.h"

namespace ger::server {

DataPacket queryPacket(sql::Connection& db, const std::string& sql, const sql::Params& params,
                       const PacketLayout& layout);

// A value converted to a field's type as the packet carries it (numbers the database gives as
// integers become floats, texts stay texts, nulls stay null).
Variant toFieldType(const Variant& value, FieldType type);

}  // namespace ger::server
