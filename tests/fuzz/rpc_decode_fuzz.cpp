// Fuzz entry for the decoders that face the network: the frame reader, request and reply JSON,
// packets and deltas. Any input must either decode or raise DecodeError, whatever decodes must
// survive an encode/decode round trip unchanged and hold clean texts only, and whatever a
// streamed reader accepts the document decoder must read to the same value.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "rpc/codec_error.h"
#include "rpc/frame.h"
#include "rpc/message_codec.h"
#include "rpc/packet_codec.h"
#include "rpc/reply_reader_p.h"
#include "rpc/request_reader_p.h"
#include "rpc/utf8.h"

namespace ger::rpc::fuzz {

namespace {

// Whether every text that was decoded is clean (utf8.h).
bool clean(const std::string& text) { return textFault(text) == TextFault::None; }
bool clean(const std::vector<FieldDef>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const FieldDef& f) { return clean(f.name); });
}
bool clean(const Row& row) {
  return std::all_of(row.begin(), row.end(), [](const Variant& v) {
    return v.type() != VarType::String || clean(v.string());
  });
}
bool clean(const DataPacket& packet) {
  return clean(packet.fields) &&
         std::all_of(packet.rows.begin(), packet.rows.end(), [](const Row& r) { return clean(r); });
}
bool clean(const Delta& delta) {
  return clean(delta.fields) &&
         std::all_of(delta.changes.begin(), delta.changes.end(),
                     [](const DeltaChange& c) { return clean(c.oldRow) && clean(c.newRow); });
}
bool clean(const Request& request) {
  return clean(request.server) && clean(request.method) && (!request.key || clean(*request.key)) &&
         std::all_of(request.args.begin(), request.args.end(), [](const Argument& a) {
           if (const auto* s = std::get_if<std::string>(&a)) return clean(*s);
           if (const auto* d = std::get_if<Delta>(&a)) return clean(*d);
           return true;
         });
}
bool clean(const Reply& reply) {
  const MethodResult& r = reply.result;
  if (r.kind() == MethodResult::Kind::Error) return clean(r.error());
  if (r.kind() == MethodResult::Kind::Text) return clean(r.string());
  return std::all_of(r.data().begin(), r.data().end(), [](const DataPacket& p) { return clean(p); });
}

template <class Decode, class Encode>
bool roundTrips(std::string_view input, Decode decode, Encode encode) {
  try {
    const auto first = decode(input);
    return clean(first) && decode(encode(first)) == first;
  } catch (const DecodeError&) {
    return true;
  }
}

// The same object with a first member that the protocol does not have; nothing when `json` is
// not an object. The streamed readers decline such a text and the document decoder ignores the
// member, so the text is read by the document decoder alone.
std::optional<std::string> withForeignMember(std::string_view json) {
  const char* const blanks = " \t\n\r";
  const std::size_t open = json.find_first_not_of(blanks);
  if (open == std::string_view::npos || json[open] != '{') return std::nullopt;
  const std::size_t next = json.find_first_not_of(blanks, open + 1);
  const bool empty = next != std::string_view::npos && json[next] == '}';
  return std::string(json.substr(0, open + 1)) + "\"~\":0" + (empty ? "" : ",") +
         std::string(json.substr(open + 1));
}

// A text the streamed reader declines is read by the document decoder anyway (which words every
// error); one it accepts must read the same through the document decoder.
template <class Value, class Stream, class Decode>
bool streamAgrees(std::string_view json, Stream stream, Decode decode) {
  Value streamed;
  if (!stream(json, streamed)) return true;
  const std::optional<std::string> foreign = withForeignMember(json);
  Value ignored;
  if (!foreign || stream(*foreign, ignored)) return false;
  try {
    return decode(*foreign) == streamed;
  } catch (const DecodeError&) {
    return false;
  }
}

bool checkJson(std::string_view json) {
  return streamAgrees<Request>(json, detail::streamRequest,
                               [](std::string_view j) { return decodeRequest(j); }) &&
         streamAgrees<Reply>(json, detail::streamReply,
                             [](std::string_view j) { return decodeReply(j); }) &&
         streamAgrees<DataPacket>(json, detail::streamPacket,
                                  [](std::string_view j) { return decodePacket(j); }) &&
         roundTrips(json, [](std::string_view j) { return decodeRequest(j); },
                    [](const Request& r) { return encodeRequest(r); }) &&
         roundTrips(json, [](std::string_view j) { return decodeReply(j); },
                    [](const Reply& r) { return encodeReply(r); }) &&
         roundTrips(json, [](std::string_view j) { return decodePacket(j); },
                    [](const DataPacket& p) { return encodePacket(p); }) &&
         roundTrips(json, [](std::string_view j) { return decodeDelta(j); },
                    [](const Delta& d) { return encodeDelta(d); });
}

}  // namespace

// True when the decoders behaved on this input.
bool checkInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (!checkJson(input)) return false;
  // The same bytes as a stream, fed in pieces whose length the first byte chooses.
  const std::size_t step = size == 0 ? 1 : std::size_t{data[0]} % 7 + 1;
  FrameReader reader;
  std::string body;
  for (std::size_t at = 0; at < size; at += step) {
    reader.append(input.data() + at, std::min(step, size - at));
    FrameReader::Status status;
    while ((status = reader.next(body)) == FrameReader::Status::Frame) {
      if (body.empty() || body.size() > kMaxFrameSize || !checkJson(body)) return false;
    }
    if (status == FrameReader::Status::BadLength) break;
  }
  return true;
}

}  // namespace ger::rpc::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!ger::rpc::fuzz::checkInput(data, size)) std::abort();
  return 0;
}
