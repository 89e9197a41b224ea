// Fuzz entry for the decoders that face the network: the frame reader, request and reply JSON,
// packets and deltas. Any input must either decode or raise DecodeError, whatever decodes must
// survive an encode/decode round trip unchanged and hold clean texts only, and the two readers of
// requests must agree.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rpc/codec_error.h"
#include "rpc/frame.h"
#include "rpc/message_codec.h"
#include "rpc/packet_codec.h"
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

// The stream reader of requests and the document decoder agree: whatever the stream reads,
// the document reads alike; whatever the document refuses, the stream refuses too.
bool readersAgree(std::string_view json) {
  Request streamed;
  if (!detail::streamRequest(json, streamed)) return true;
  try {
    return detail::decodeRequestDocument(json) == streamed;
  } catch (const DecodeError&) {
    return false;
  }
}

bool checkJson(std::string_view json) {
  return readersAgree(json) &&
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
