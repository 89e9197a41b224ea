#pragma once
// JSON text of a data packet and of a delta, exactly as they travel inside requests and replies:
//   packet  {"fields": [{"name": "CDIMPOSTO", "type": "string", "size": 2}, ...],
//            "rows": [["01", 0.0, null], ...]}
//   delta   {"fields": [...], "changes": [{"op": "insert", "new": [...]},
//            {"op": "update", "old": [...], "new": [...]}, {"op": "delete", "old": [...]}]}
// Date-times travel as "YYYY-MM-DDTHH:MM:SS", nulls as null.

#include <string>
#include <string_view>

#include "base/data_packet.h"

namespace ger::rpc {

// Encoding raises EncodeError for a value that does not fit its field's type.
std::string encodePacket(const DataPacket& packet);
std::string encodeDelta(const Delta& delta);

// Decoding raises DecodeError for input that is not JSON, an unknown field type, a row of the
// wrong length or a value of the wrong type.
DataPacket decodePacket(std::string_view json);
Delta decodeDelta(std::string_view json);

}  // namespace ger::rpc
