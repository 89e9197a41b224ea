/*
 * Exercises the JSON encoding and decoding of data packets and of deltas, the lists of inserted,
 * updated and deleted rows. Encoded text is compared with a literal and with what RapidJSON's own
 * writer produces, and values are checked by decoding the encoded text and comparing it with the
 * original. The refusal tests feed tables of bad input: encoding must throw EncodeError, and
 * decoding must throw DecodeError, in most tables with a given fragment in its message. The tests
 * share no mutable state, so they can run in any order.
 */
#include "rpc/packet_codec.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <limits>

#include "rpc/codec_error.h"

namespace ger::rpc {
namespace {

DataPacket samplePacket() {
  DataPacket p;
  p.fields = {{"CDIMPOSTO", FieldType::String, 2},
              {"VRMINIMP", FieldType::Float, 0},
              {"DTINIREFSEMPER", FieldType::DateTime, 0},
              {"NRCONT", FieldType::Integer, 0}};
  // Each row holds values that a careless codec would alter: quotes, backslash and control
  // characters, a leap day, an empty string beside nulls, and both int64 limits, which a detour
  // through double would not preserve. The literal "a\x01" "b" is split because \x01b would be
  // read as a single hex escape; the explicit length 3 counts a, U+0001 and b.
  p.rows = {
      {Variant("01"), Variant(0.0), Variant(), Variant(std::int64_t{0})},
      {Variant("Ação \"x\"\\\n\t;--'"), Variant(0.1), Variant(EncodeDateTime(2024, 2, 29, 23, 59, 58)),
       Variant(std::numeric_limits<std::int64_t>::max())},
      {Variant(""), Variant(-1e-300), Variant(EncodeDateTime(1899, 12, 30)),
       Variant(std::numeric_limits<std::int64_t>::min())},
      {Variant(std::string("a\x01" "b", 3)), Variant(123456789.125), Variant(), Variant()},
  };
  return p;
}

// Pins what a round trip cannot see: the order of the members, "size" written for the string field
// but not for the others, a whole float keeping its decimal point (0.0), null for an empty value,
// and dates padded to two digits, so 8:05:09 becomes T08:05:09.
TEST(PacketCodecTest, WireFormatIsExact) {
  DataPacket p;
  p.fields = {{"CDIMPOSTO", FieldType::String, 2},
              {"VRMINIMP", FieldType::Float, 0},
              {"DTINIREFSEMPER", FieldType::DateTime, 0}};
  p.rows = {{Variant("01"), Variant(0.0), Variant()},
            {Variant("02"), Variant(2.5), Variant(EncodeDateTime(2023, 1, 31, 8, 5, 9))}};
  EXPECT_EQ(encodePacket(p),
            R"({"fields":[{"name":"CDIMPOSTO","type":"string","size":2},)"
            R"({"name":"VRMINIMP","type":"float"},{"name":"DTINIREFSEMPER","type":"datetime"}],)"
            R"("rows":[["01",0.0,null],["02",2.5,"2023-01-31T08:05:09"]]})");
}

// Texts that need escaping at every position of an eight-byte word, and numbers of every
// shape: the text written is exactly what a reference JSON writer writes, and reads back.
TEST(PacketCodecTest, TextsAndNumbersAreWrittenAsAReferenceWriterWritesThem) {
  std::vector<std::string> texts = {"", "S", "Imposto sobre Serviços", "ação ÇÃO € 😀",
                                    std::string("\x7f\x01z", 3)};
  // Starts at 1 because a text with U+0000 is refused by the encoder, as a later test checks.
  for (int c = 1; c < 0x20; ++c) texts.emplace_back(1, static_cast<char>(c));
  for (const char special : {'"', '\\', '\n', '\x1f', '\x01'}) {
    // Seventeen characters make two full eight-byte words and a tail of one: offsets 0 to 7, 8 to
    // 15, and 16. Moving the special character through them all reaches every position of a word
    // as well as the leftover byte.
    for (std::size_t at = 0; at < 17; ++at) {
      std::string text(17, 'a');
      text[at] = special;
      texts.push_back(text);
    }
  }
  const double numbers[] = {0.0, -0.0, 0.1, 2.5, -1e-300, 1e300, 5e-324, 123456789.125, 1e21,
                            std::numeric_limits<double>::max()};
  DataPacket p;
  p.fields = {{"TEXTO", FieldType::String, 40}, {"VALOR", FieldType::Float, 0}};
  // The expected text is built call by call in the member order of encodePacket. A change to the
  // wire format has to be repeated here, or the comparison below fails.
  rapidjson::StringBuffer expected;
  rapidjson::Writer<rapidjson::StringBuffer> reference(expected);
  reference.StartObject();
  reference.Key("fields");
  reference.StartArray();
  reference.StartObject();
  reference.Key("name");
  reference.String("TEXTO");
  reference.Key("type");
  reference.String("string");
  reference.Key("size");
  reference.Int(40);
  reference.EndObject();
  reference.StartObject();
  reference.Key("name");
  reference.String("VALOR");
  reference.Key("type");
  reference.String("float");
  reference.EndObject();
  reference.EndArray();
  reference.Key("rows");
  reference.StartArray();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Numbers are reused in a cycle, since there are far more texts than numbers: row 0 and row 10
    // both carry 0.0, row 1 and row 11 both carry -0.0.
    const double number = numbers[i % std::size(numbers)];
    p.rows.push_back({Variant(texts[i]), Variant(number)});
    reference.StartArray();
    reference.String(texts[i].data(), static_cast<rapidjson::SizeType>(texts[i].size()));
    reference.Double(number);
    reference.EndArray();
  }
  reference.EndArray();
  reference.EndObject();
  const std::string json = encodePacket(p);
  // Comparing the text also pins the sign of -0.0, which an ordinary comparison of doubles would
  // not tell from 0.0.
  EXPECT_EQ(json, std::string(expected.GetString(), expected.GetSize()));
  EXPECT_EQ(decodePacket(json), p);
}

TEST(PacketCodecTest, RoundTrips) {
  DataPacket empty;
  empty.fields = {{"CDENCARGO", FieldType::String, 2}};
  DataPacket noFields;
  // The two small packets are the edge cases: one has a field but no rows, the other has neither.
  // Both must still carry what the decoder requires, as it rejects a packet without "fields" or
  // "rows".
  const DataPacket packets[] = {samplePacket(), empty, noFields};
  for (const DataPacket& p : packets) {
    SCOPED_TRACE(encodePacket(p));
    EXPECT_EQ(decodePacket(encodePacket(p)), p);
  }
}

TEST(PacketCodecTest, DeltaRoundTripKeepsOpsAndRows) {
  Delta d;
  d.fields = {{"CDIMPOSTO", FieldType::String, 2}, {"VRMAXIMP", FieldType::Float, 0}};
  // The first row of a change holds the old values and the second the new ones. An insert has no
  // old row and a delete no new one; the encoder leaves that member out, and decoding must give
  // back an empty row for the final comparison to hold.
  d.changes = {{ChangeOp::Insert, {}, {Variant("05"), Variant(1.5)}},
               {ChangeOp::Update, {Variant("01"), Variant()}, {Variant("01"), Variant(3.0)}},
               {ChangeOp::Delete, {Variant("02"), Variant(7.0)}, {}}};
  const std::string json = encodeDelta(d);
  EXPECT_NE(json.find(R"({"op":"insert","new":["05",1.5]})"), std::string::npos) << json;
  EXPECT_NE(json.find(R"({"op":"update","old":["01",null],"new":["01",3.0]})"), std::string::npos);
  EXPECT_NE(json.find(R"({"op":"delete","old":["02",7.0]})"), std::string::npos);
  EXPECT_EQ(decodeDelta(json), d);
}

TEST(PacketCodecTest, EncodeRefusesValuesThatDoNotFitTheirField) {
  struct Case {
    const char* name;
    FieldType type;
    Variant value;
  };
  // Most entries pair a value with a field of another type; the rest have the right type but
  // cannot be written. U+0000 needs the explicit length 3, as a plain literal would end at the
  // zero byte. The bytes ED B0 80 would decode to U+DC00, a lone surrogate, which UTF-8 does not
  // allow.
  const Case cases[] = {
      {"number in a string field", FieldType::String, Variant(1.0)},
      {"text in a float field", FieldType::Float, Variant("1")},
      {"float in an integer field", FieldType::Integer, Variant(1.5)},
      {"text in a date field", FieldType::DateTime, Variant("2020-01-01")},
      {"infinite float", FieldType::Float, Variant(std::numeric_limits<double>::infinity())},
      {"boolean", FieldType::String, Variant(true)},
      {"text with U+0000", FieldType::String, Variant(std::string("a\0b", 3))},
      {"text that is not UTF-8", FieldType::String, Variant(std::string("a\xed\xb0\x80"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataPacket p;
    p.fields = {{"F", c.type, 0}};
    p.rows = {{c.value}};
    EXPECT_THROW(encodePacket(p), EncodeError);
  }
  // One value for two fields: the encoder must compare the row's length with the field list and
  // not just check the values present.
  DataPacket shortRow;
  shortRow.fields = {{"A", FieldType::String, 1}, {"B", FieldType::String, 1}};
  shortRow.rows = {{Variant("x")}};
  EXPECT_THROW(encodePacket(shortRow), EncodeError);
}

TEST(PacketCodecTest, PacketDecodeErrors) {
  struct Case {
    const char* json;
    const char* message;  // a part of the error text
  };
  // Ordered roughly from the outside in: syntax, the root, the two required lists, the field
  // definitions, then the rows. In "\xc3\x28" the byte C3 announces a continuation byte, but 28 is
  // an opening parenthesis, so the text is not UTF-8. The last entry, 1e-324, is below half the
  // smallest double (about 4.9e-324) and would round to zero, so it is refused as out of range.
  const Case cases[] = {
      {"", "não é um JSON válido"},
      {"{\"fields\":[]", "não é um JSON válido"},
      {"{\"fields\":[],\"rows\":[]} x", "não é um JSON válido"},
      {"[1]", "não é um objeto"},
      {"{\"rows\":[]}", "falta a lista \"fields\""},
      {"{\"fields\":[]}", "falta a lista \"rows\""},
      {"{\"fields\":[{\"name\":\"A\",\"type\":\"blob\"}],\"rows\":[]}", "tipo desconhecido \"blob\""},
      {"{\"fields\":[{\"type\":\"string\"}],\"rows\":[]}", "sem nome"},
      {"{\"fields\":[{\"name\":\"A\"}],\"rows\":[]}", "sem tipo"},
      {"{\"fields\":[{\"name\":\"A\",\"type\":\"string\",\"size\":-1}],\"rows\":[]}", "tamanho inválido"},
      {"{\"fields\":[{\"name\":\"A\",\"type\":\"string\"},{\"name\":\"A\",\"type\":\"float\"}],\"rows\":[]}",
       "nome repetido"},
      {"{\"fields\":[{\"name\":\"A\",\"type\":\"string\"}],\"rows\":[[\"x\",\"y\"]]}", "tem 2 valores, mas há 1"},
      {"{\"fields\":[{\"name\":\"A\",\"type\":\"string\"}],\"rows\":[[]]}", "tem 0 valores, mas há 1"},
      {"{\"fields\":[{\"name\":\"A\",\"type\":\"string\"}],\"rows\":[\"x\"]}", "não é uma lista de valores"},
      {"{\"fields\":[{\"name\":\"A\",\"type\":\"string\"}],\"rows\":[[1]]}", "campo A deve ser um texto"},
      {"{\"fields\":[{\"name\":\"V\",\"type\":\"float\"}],\"rows\":[[\"1\"]]}", "campo V deve ser um número"},
      {"{\"fields\":[{\"name\":\"N\",\"type\":\"integer\"}],\"rows\":[[1.5]]}", "deve ser um número inteiro"},
      {"{\"fields\":[{\"name\":\"D\",\"type\":\"datetime\"}],\"rows\":[[\"31/01/2020\"]]}", "não é uma data"},
      {"{\"fields\":[{\"name\":\"D\",\"type\":\"datetime\"}],\"rows\":[[true]]}", "deve ser uma data"},
      {"{\"fields\":[{\"name\":\"A\",\"type\":\"string\"}],\"rows\":[[\"\xc3\x28\"]]}", "não é um JSON válido"},
      {"{\"fields\":[{\"name\":\"V\",\"type\":\"float\"}],\"rows\":[[1e-324]]}", "fora do intervalo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // EXPECT_THROW would not give access to the message, hence the explicit try. ADD_FAILURE
    // catches input that was wrongly accepted, and an exception of another type passes the handler
    // and fails the test.
    try {
      decodePacket(c.json);
      ADD_FAILURE() << "decoded without error";
    } catch (const DecodeError& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
  }
}

TEST(PacketCodecTest, DeltaDecodeErrors) {
  const std::string fields = "\"fields\":[{\"name\":\"A\",\"type\":\"string\",\"size\":2}]";
  struct Case {
    std::string json;
    const char* message;
  };
  // The operation decides which rows must be present: "new" for an insert, "old" for a delete,
  // both for an update. The rows are then checked against the fields like packet rows, so the last
  // entry gets past its valid "old" and fails on the number in "new".
  const Case cases[] = {
      {"{" + fields + "}", "falta a lista \"changes\""},
      {"{" + fields + ",\"changes\":[1]}", "não é um objeto"},
      {"{" + fields + ",\"changes\":[{\"new\":[\"x\"]}]}", "não diz a operação"},
      {"{" + fields + ",\"changes\":[{\"op\":\"upsert\",\"new\":[\"x\"]}]}", "operação desconhecida"},
      {"{" + fields + ",\"changes\":[{\"op\":\"insert\"}]}", "não traz os valores novos"},
      {"{" + fields + ",\"changes\":[{\"op\":\"update\",\"new\":[\"x\"]}]}", "não traz os valores originais"},
      {"{" + fields + ",\"changes\":[{\"op\":\"delete\",\"old\":[\"x\",\"y\"]}]}", "tem 2 valores, mas há 1"},
      {"{" + fields + ",\"changes\":[{\"op\":\"update\",\"old\":[\"x\"],\"new\":[2]}]}", "deve ser um texto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      decodeDelta(c.json);
      ADD_FAILURE() << "decoded without error";
    } catch (const DecodeError& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
  }
}

TEST(PacketCodecTest, DeeplyNestedInputIsAnErrorNotACrash) {
  // The brackets balance, so this is well-formed JSON and cannot be turned away for its syntax. A
  // parser that recurses once per level would need 200000 stack frames to read it.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EXPECT_THROW(decodePacket(deep), DecodeError);
  EXPECT_THROW(decodeDelta(deep), DecodeError);
}

}  // namespace
}  // namespace ger::rpc
