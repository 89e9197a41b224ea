#pragma once
// Fast readers of replies and packets: the JSON text is parsed in place as a stream of events
// that build the packets directly, without a document tree in between. Private to impostos_rpc.
//
// They accept the usual shape of a reply (each member once, a packet's "fields" before its
// "rows", no members beyond those of the protocol). They return false for anything else,
// invalid input included, and the caller then reads the text with the document decoder, which
// accepts every valid ordering and words the exact error.

#include <string_view>

#include "base/data_packet.h"
#include "rpc/message.h"

namespace ger::rpc::detail {

// True with `reply` filled when `json` is a well-formed reply of the usual shape.
bool streamReply(std::string_view json, Reply& reply);
// True with `packet` filled when `json` is a well-formed packet of the usual shape.
bool streamPacket(std::string_view json, DataPacket& packet);

}  // namespace ger::rpc::detail
