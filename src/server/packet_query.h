#pragma once
// Runs a SELECT whose columns are, in order, the fields of a packet layout, and answers the rows
// as that packet with every value in its field's type: either as a DataPacket, or written
// straight from the rows into the reply frame that carries the packet.

#include <cstdint>
#include <optional>
#include <string>

#include "base/data_packet.h"
#include "server/packet_fields.h"
#include "sql/connection.h"

namespace ger::server {

// One packet fetch: its SELECT, the values of its parameters and the layout of its columns. The
// SELECT and the layout are the method's own, kept for the life of the program, so that a fetch
// copies neither.
struct PacketFetch {
  const std::string& sql;
  sql::Params params;
  const PacketLayout& layout;
};

DataPacket queryPacket(sql::Connection& db, const PacketFetch& fetch);
DataPacket queryPacket(sql::Connection& db, const std::string& sql, const sql::Params& params,
                       const PacketLayout& layout);

// The reply frame {"id": id, "result": {"ok": true, "data": [PACKET]}} of a fetch, the text
// encodeReplyFrame gives for queryPacket's packet. Raises what queryPacket or the encoding
// raise (a database error, a value without a form in its field's type, a reply too large);
// no partial text escapes.
std::string queryPacketReplyFrame(sql::Connection& db, const PacketFetch& fetch,
                                  const std::optional<std::int64_t>& id);
// The same written into `frame`, reusing its capacity; `frame` is left empty when it raises.
void queryPacketReplyFrame(sql::Connection& db, const PacketFetch& fetch,
                           const std::optional<std::int64_t>& id, std::string& frame);

// Raises MethodError when a stored text of `row`, laid out as `layout`, is not clean text
// (rpc/utf8.h), naming its field, table and key: such a value has no wire form, and the record
// must be mended in the database.
void refuseUncleanText(const PacketLayout& layout, const Row& row);

// Whether a value of that kind goes into a field of that type as it is (null goes anywhere).
bool hasFieldType(VarType kind, FieldType type);
// A value converted to a field's type as the packet carries it (numbers the database gives as
// integers become floats, texts stay texts, nulls stay null).
Variant toFieldType(const Variant& value, FieldType type);

}  // namespace ger::server
