#pragma once
// RapidJSON readers and writers of packets and deltas, shared by the codecs of this library.
// Private to impostos_rpc.

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <string_view>

#include "base/data_packet.h"
#include "base/variant.h"
#include "rpc/codec_error.h"
#include "rpc/json_writer_p.h"
#include "rpc/repeated_names_p.h"
#include "rpc/utf8.h"

namespace ger::rpc::detail {

// Parse flags of every input: exact doubles, and an iterative parser so that deeply nested
// input cannot exhaust the stack. UTF-8 is checked before parsing (utf8.h), in one fast pass,
// and the decoded strings where escapes could have made them unclean.
inline constexpr unsigned kParseFlags =
    rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag;

void writePacket(JsonWriter& writer, const DataPacket& packet);
// The parts of a packet around its rows: {"fields":[...],"rows":[ and ]}.
void writePacketStart(JsonWriter& writer, const std::vector<FieldDef>& fields);
void writePacketEnd(JsonWriter& writer);

// One value in the wire form of its field, by the value's kind. EncodeError when the kind does
// not fit the field's type (an integer fits a float field too), a text is not UTF-8 or a number
// is not finite.
void writeValue(JsonWriter& writer, const Variant& value, const FieldDef& field);
void writeTextValue(JsonWriter& writer, std::string_view text, const FieldDef& field);
void writeIntegerValue(JsonWriter& writer, std::int64_t value, const FieldDef& field);
void writeFloatValue(JsonWriter& writer, double value, const FieldDef& field);
void writeDateTimeValue(JsonWriter& writer, TDateTime value, const FieldDef& field);
// EncodeError unless a row has one value per field.
void checkRowLength(std::size_t values, std::size_t fields);
void writeDelta(JsonWriter& writer, const Delta& delta);

// Adds the name of an object's member to the names of that object: the end of a refusal
// ("repete o membro \"X\".") when it was there before or is not clean text.
std::optional<std::string> memberNameProblem(std::string_view name, RepeatedNames& names);

// DecodeError "`what()` repete o membro \"X\"." when an object names a member twice (a reader
// would have to choose one of them), or when a member's name is not clean text. `what` is only
// called on an error.
template <class What>
void refuseRepeatedMembers(const rapidjson::Value& object, const What& what) {
  RepeatedNames names;
  for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m) {
    if (const auto problem = memberNameProblem({m->name.GetString(), m->name.GetStringLength()}, names)) {
      throw DecodeError(what() + *problem);
    }
  }
}

// Both raise DecodeError with a message that starts with `what` ("Pacote de dados inválido").
DataPacket readPacket(const rapidjson::Value& value, const std::string& what);
// The fields of a packet object; DecodeError as readPacket's.
std::vector<FieldDef> readPacketFields(const rapidjson::Value& packet, const std::string& what);
// One value read in the wire form of its field; DecodeError whose message names the field but
// no place ("O valor do campo X deve ser um texto, mas é número.").
Variant readFieldValue(const rapidjson::Value& value, const FieldDef& field);
Delta readDelta(const rapidjson::Value& value, const std::string& what);

// Copies `json` into `buffer` for an in-place parse, with the zero bytes the parser's string
// scans need behind it. DecodeError when the text is not UTF-8 or holds a zero byte. Returns
// whether the text holds a backslash: only then can a decoded string hold what the text
// itself cannot (an escaped U+0000, or an escaped surrogate without its pair, which the parser
// writes as bytes that are not UTF-8).
bool copyForParse(std::string_view json, std::string& buffer);

// The text of a string value; DecodeError naming it by `subject()` ("O valor do campo X") when
// it is not UTF-8 or holds U+0000 (the words are those of textFaultMessage).
template <class Subject>
std::string cleanText(const rapidjson::Value& value, const Subject& subject) {
  const std::string_view text(value.GetString(), value.GetStringLength());
  if (const TextFault fault = textFault(text); fault != TextFault::None) {
    throw DecodeError(textFaultMessage(subject(), fault));
  }
  return std::string(text);
}
// Parses a whole JSON text in place: `buffer` receives a copy of the input and must outlive the
// document, whose strings point into it. DecodeError when the input is not UTF-8 JSON, has
// trailing content or a zero byte.
void parseDocument(rapidjson::Document& document, std::string_view json, std::string& buffer);

}  // namespace ger::rpc::detail
