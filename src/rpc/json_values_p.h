#pragma once
// RapidJSON readers and writers of packets and deltas, shared by the codecs of this library.
// Private to impostos_rpc.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "data/data_packet.h"

namespace ger::rpc::detail {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Parse flags of every input: exact doubles, UTF-8 checked, and an iterative parser so that
// deeply nested input cannot exhaust the stack.
inline constexpr unsigned kParseFlags = rapidjson::kParseFullPrecisionFlag |
                                        rapidjson::kParseValidateEncodingFlag |
                                        rapidjson::kParseIterativeFlag;

void writePacket(JsonWriter& writer, const DataPacket& packet);
void writeDelta(JsonWriter& writer, const Delta& delta);

// Both raise DecodeError with a message that starts with `what` ("Pacote de dados inválido").
DataPacket readPacket(const rapidjson::Value& value, const std::string& what);
Delta readDelta(const rapidjson::Value& value, const std::string& what);

// Parses a whole JSON text; DecodeError when it is not JSON or has trailing content.
void parseDocument(rapidjson::Document& document, const char* data, std::size_t size);

}  // namespace ger::rpc::detail
