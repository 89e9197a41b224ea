// Fuzz entry for the decoders that face the network: the frame reader, request and reply JSON,
// packets and deltas. Any input must either decode or raise DecodeError, and whatever decodes
// must survive an encode/decode round trip unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rpc/codec_error.h"
#include "rpc/frame.h"
#include "rpc/message_codec.h"
#include "rpc/packet_codec.h"

namespace ger::rpc::fuzz {

namespace {

template <class Decode, class Encode>
bool roundTrips(std::string_view input, Decode decode, Encode encode) {
  try {
    const auto first = decode(input);
    return decode(encode(first)) == first;
  } catch (const DecodeError&) {
    return true;
  }
}

bool checkJson(std::string_view json) {
  return roundTrips(json, [](std::string_view j) { return decodeRequest(j); },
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
