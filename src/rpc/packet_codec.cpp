/*
 * Converts packets and deltas to JSON text and back, leaving the format itself to the shared JSON
 * helpers. Each encoding fills a writer of its own. Decoding a packet tries the streaming reader
 * first and falls back to a document tree, whereas a delta always goes through the tree.
 */
#include "rpc/packet_codec.h"

#include "rpc/json_values_p.h"
#include "rpc/reply_reader_p.h"

namespace ger::rpc {

namespace {

const std::string kPacketWhat = "Pacote de dados inválido";
const std::string kDeltaWhat = "Delta inválido";

// The writer is local to the call, so an exception from `write` leaves no partial text behind.
template <class Write>
std::string writeJson(Write write) {
  detail::JsonWriter writer;
  write(writer);
  return writer.take();
}

}  // namespace

std::string encodePacket(const DataPacket& packet) {
  return writeJson([&](detail::JsonWriter& w) { detail::writePacket(w, packet); });
}

std::string encodeDelta(const Delta& delta) {
  return writeJson([&](detail::JsonWriter& w) { detail::writeDelta(w, delta); });
}

DataPacket decodePacket(std::string_view json) {
  // The document below reads the packets the streaming reader declines and words their errors.
  if (DataPacket fast; detail::streamPacket(json, fast)) return fast;
  rapidjson::Document document;
  std::string buffer;
  detail::parseDocument(document, json, buffer);
  return detail::readPacket(document, kPacketWhat);
}

Delta decodeDelta(std::string_view json) {
  rapidjson::Document document;
  std::string buffer;
  detail::parseDocument(document, json, buffer);
  return detail::readDelta(document, kDeltaWhat);
}

}  // namespace ger::rpc
