#pragma once
// JSON text of requests and replies:
//   request  {"id": 7, "server": "Ger00400.rdmImposto", "method": "GetImposto", "args": [...],
//             "key": "..."}           (key only when the server asks for one)
//   reply    {"id": 7, "result": R}   R = {"ok": true, "data": [PACKET, ...]}
//                                       | {"ok": false, "error": "..."} | "text"
// Arguments are JSON strings, booleans or delta objects (packet_codec.h).

#include <functional>
#include <string>
#include <string_view>

#include "rpc/message.h"
#include "rpc/packet_row_writer.h"

namespace ger::rpc {

std::string encodeRequest(const Request& request);
std::string encodeReply(const Reply& reply);

// The same, with the 4-byte frame header in front, ready for one write.
std::string encodeRequestFrame(const Request& request);
std::string encodeReplyFrame(const Reply& reply);
// The reply frame of a result of one packet whose rows `writeRows` writes as they come, byte
// for byte what encodeReplyFrame({id, MethodResult::packet(p)}) gives for the same values. An
// EncodeError (of a value, a row, or the size of the whole) propagates, as does an exception of
// `writeRows`; nothing is returned then.
std::string encodePacketReplyFrame(const std::optional<std::int64_t>& id,
                                   const std::vector<FieldDef>& fields,
                                   const std::function<void(PacketRowWriter&)>& writeRows);
// The same two frames written into `frame`, replacing its content and reusing its capacity (a
// buffer kept from one message to the next); `frame` is left empty when they raise.
void encodeReplyFrame(const Reply& reply, std::string& frame);
void encodePacketReplyFrame(const std::optional<std::int64_t>& id,
                            const std::vector<FieldDef>& fields,
                            const std::function<void(PacketRowWriter&)>& writeRows,
                            std::string& frame);
// A request frame written straight from its parts, without copying the arguments.
std::string encodeRequestFrame(std::int64_t id, const std::string& server, const std::string& method,
                               const std::vector<Argument>& args,
                               const std::optional<std::string>& key,
                               const std::optional<std::string>& user = std::nullopt);
// The same written into `frame`, replacing its content and reusing its capacity; `frame` is left
// empty when it raises.
void encodeRequestFrame(std::int64_t id, const std::string& server, const std::string& method,
                        const std::vector<Argument>& args, const std::optional<std::string>& key,
                        const std::optional<std::string>& user, std::string& frame);

// What a server checks of a request before it decodes it whole: the id and the key, read from
// the top level of the text, whose nested values are skipped without being decoded.
struct RequestEnvelope {
  std::optional<std::int64_t> id;
  std::optional<std::string> key;  // none when absent, null or not a text
};
// The envelope of a request; nullopt when the text is not a JSON object (decodeRequest then
// words why, at no great cost). DecodeError, with the id, when a member is named twice.
std::optional<RequestEnvelope> scanRequestEnvelope(std::string_view json);

// Raise DecodeError; for a request, the error carries the request's id when it could be read.
Request decodeRequest(std::string_view json);
// The same into `request`, whose strings and argument list are reused; after a DecodeError its
// content is unspecified.
void decodeRequest(std::string_view json, Request& request);
Reply decodeReply(std::string_view json);

}  // namespace ger::rpc
