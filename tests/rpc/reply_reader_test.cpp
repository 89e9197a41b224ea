/*
 * Checks two ways of reading a reply against each other: streamReply and streamPacket, which fill
 * their output argument and return false for input they decline, and decodeReply and decodePacket,
 * which throw DecodeError on invalid input. Where the stream accepts a text, both must yield the
 * same value. Where it declines one, the decoder must still read it or refuse it with the expected
 * error. A false from the stream therefore does not mean that the reply is invalid.
 */
#include "rpc/reply_reader_p.h"

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "rpc/codec_error.h"
#include "rpc/message_codec.h"
#include "rpc/packet_codec.h"

namespace ger::rpc {
namespace {

DataPacket everyKindPacket() {
  DataPacket p;
  p.fields = {{"CDIMPOSTO", FieldType::String, 2},
              {"NRORDEM", FieldType::Integer, 0},
              {"VRMINIMP", FieldType::Float, 0},
              {"DTINIREFSEMPER", FieldType::DateTime, 0}};
  // The integer 9007199254740993 is 2^53 + 1, the first whole number that a double cannot hold;
  // read through a double it would come back as 9007199254740992. The second row has a null in
  // each kind of field, and the text in the third needs escapes beside multi-byte characters.
  p.rows = {{Variant("01"), Variant(std::int64_t{-7}), Variant(0.1), Variant(EncodeDateTime(2024, 2, 29, 13, 5, 9))},
            {Variant(), Variant(), Variant(), Variant()},
            {Variant("á \"x\" \\ é"), Variant(std::int64_t{9007199254740993}), Variant(-1e300),
             Variant(EncodeDateTime(1899, 12, 30))}};
  return p;
}

// The usual replies are read as they stream, to the very values the writer was given.
TEST(ReplyReaderTest, StreamsTheRepliesTheWriterProduces) {
  DataPacket empty;
  empty.fields = {{"CDENCARGO", FieldType::String, 3}};
  // Covers success with packets, a failure message and a plain text result, with positive,
  // negative and absent ids. An empty packet list and a packet without fields or rows are included
  // because their arrays close as soon as they open.
  const Reply cases[] = {
      {7, MethodResult::packets({everyKindPacket(), empty, DataPacket()})},
      {std::nullopt, MethodResult::packets({})},
      {-3, MethodResult::failure("O registro foi alterado ou excluído por outro usuário.")},
      {9, MethodResult::text("0004")},
  };
  for (const Reply& reply : cases) {
    const std::string json = encodeReply(reply);
    SCOPED_TRACE(json);
    Reply streamed;
    // Asserts rather than expects, because the contents of the output mean nothing once the stream
    // has declined.
    ASSERT_TRUE(detail::streamReply(json, streamed));
    EXPECT_EQ(streamed, reply);
    EXPECT_EQ(decodeReply(json), reply);
  }
  const DataPacket p = everyKindPacket();
  DataPacket streamed;
  ASSERT_TRUE(detail::streamPacket(encodePacket(p), streamed));
  EXPECT_EQ(streamed, p);
}

// Integers in float fields become floats, as the document decoder makes them; the id may be
// absent.
TEST(ReplyReaderTest, StreamsNumbersByTheirField) {
  // Both numbers are written without a decimal point, so just the field type can make them floats.
  // The second is 2^64 - 1, too large for int64, and becomes the nearest double, 2^64. "type"
  // stands before "name" here, and there is no id.
  const std::string json =
      R"({"result":{"ok":true,"data":[{"fields":[{"type":"float","name":"V"}],"rows":[[3],[18446744073709551615]]}]}})";
  Reply streamed;
  ASSERT_TRUE(detail::streamReply(json, streamed));
  EXPECT_FALSE(streamed.id.has_value());
  // Stops here on a wrong row count, as the lines below index both rows.
  ASSERT_EQ(streamed.result.data().at(0).rows.size(), 2u);
  EXPECT_EQ(streamed.result.data()[0].rows[0][0].type(), VarType::Float);
  EXPECT_DOUBLE_EQ(streamed.result.data()[0].rows[1][0].toDouble(), 18446744073709551615.0);
  EXPECT_EQ(decodeReply(json), streamed);
}

// Members may come in any order; shapes the stream cannot follow (rows ahead of their fields,
// members beyond the protocol's, repeated members) are declined by it and still decoded. Each
// decodes to the same reply as the usual form.
TEST(ReplyReaderTest, OtherShapesDecodeAlike) {
  const std::string usual =
      R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"string","size":2}],"rows":[["01"]]}]}})";
  struct Case {
    std::string json;
    // Whether the stream is expected to follow this shape itself; decodeReply has to read it in
    // either case.
    bool streamed;
  };
  // The first three entries just reorder members of the reply, the result and the field. The
  // others are declined by the stream, and the decoder settles them: unknown members are skipped,
  // the first of two "id" members wins (1, not 2), and an "error" of the wrong type is ignored
  // when "ok" is true.
  const Case cases[] = {
      {R"({"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"string","size":2}],"rows":[["01"]]}]},"id":1})", true},
      {R"({"id":1,"result":{"data":[{"fields":[{"name":"A","type":"string","size":2}],"rows":[["01"]]}],"ok":true}})", true},
      {R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"size":2,"type":"string","name":"A"}],"rows":[["01"]]}]}})", true},
      {R"({"id":1,"result":{"ok":true,"data":[{"rows":[["01"]],"fields":[{"name":"A","type":"string","size":2}]}]}})", false},
      {R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"string","size":2,"x":[1]}],"rows":[["01"]]}]}})", false},
      {R"({"id":1,"extra":{"a":[]},"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"string","size":2}],"rows":[["01"]]}]}})", false},
      {R"({"id":1,"id":2,"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"string","size":2}],"rows":[["01"]]}]}})", false},
      {R"({"id":1,"result":{"ok":true,"error":5,"data":[{"fields":[{"name":"A","type":"string","size":2}],"rows":[["01"]]}]}})", false},
  };
  const Reply expected = decodeReply(usual);
  // Makes sure that the reference really holds a packet; otherwise the comparisons below could
  // agree on an empty result.
  ASSERT_EQ(expected.result.data().size(), 1u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Reply streamed;
    EXPECT_EQ(detail::streamReply(c.json, streamed), c.streamed);
    // After a refusal the output is not examined, so the stream is free to leave it partly filled.
    if (c.streamed) {
      EXPECT_EQ(streamed, expected);
    }
    EXPECT_EQ(decodeReply(c.json), expected);
  }
}

// Invalid replies are never accepted by the stream, and their errors read exactly as the
// document decoder words them, the first fault in its order included.
TEST(ReplyReaderTest, InvalidRepliesKeepTheirExactErrors) {
  // The head declares a string field A and a datetime field D and stops inside the open "rows"
  // list. A case adds its rows and then the tail, which closes every open level.
  const std::string head = R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"string"},{"name":"D","type":"datetime"}],"rows":[)";
  const std::string tail = "]}]}}";
  const std::string what = "Pacote de dados 1 da resposta inválido";
  struct Case {
    std::string json;
    std::string message;
  };
  // Fields, rows and packets are numbered from 1 in the messages, while syntax positions are
  // offsets from 0. The number 1e400 is too large for a double and is reported where it starts,
  // after 85 characters. The stray x near the end also follows 85 characters, and its error wins
  // over the unknown type "x" that comes earlier. The head is 116 characters and ["a",null] adds
  // 10, so the text cut off there fails at its end, 126.
  const Case cases[] = {
      {head + R"(["a"])" + tail, what + ": a linha 1 tem 1 valores, mas há 2 campos."},
      {head + R"(["a",null],["a",null,null])" + tail, what + ": a linha 2 tem 3 valores, mas há 2 campos."},
      {head + R"([5,null])" + tail,
       what + ": a linha 1: o valor do campo A deve ser um texto, mas é número."},
      {head + R"(["a",true])" + tail,
       what + ": a linha 1: o valor do campo D deve ser uma data no formato AAAA-MM-DDTHH:MM:SS, mas é booleano."},
      {head + R"(["a","2024-13-01T00:00:00"])" + tail,
       what + ": a linha 1: o valor do campo D (\"2024-13-01T00:00:00\") não é uma data no formato AAAA-MM-DDTHH:MM:SS."},
      {head + R"(["a",null],{})" + tail, what + ": a linha 2 não é uma lista de valores."},
      {R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"x"}],"rows":[]}]}})",
       what + ": campo 1 (A) tem tipo desconhecido \"x\"."},
      {R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"string"},{"name":"A","type":"float"}],"rows":[]}]}})",
       what + ": campo 2: nome repetido A."},
      {R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"string","size":-1}],"rows":[]}]}})",
       what + ": campo 1 (A) tem tamanho inválido."},
      {R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"","type":"string"}],"rows":[]}]}})",
       what + ": campo 1 sem nome."},
      {R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"V","type":"float"}],"rows":[[1e400]]}]}})",
       "A mensagem não é um JSON válido (erro na posição 85)."},
      {R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"N","type":"integer"}],"rows":[[1.5]]}]}})",
       what + ": a linha 1: o valor do campo N deve ser um número inteiro, mas é número."},
      {R"({"id":1,"result":{"ok":true,"data":[{"rows":[["a"]],"fields":[{"name":"N","type":"integer"}]}]}})",
       what + ": a linha 1: o valor do campo N deve ser um número inteiro, mas é texto."},
      {R"({"id":1,"result":{"ok":true,"data":[{"fields":[]}]}})", what + ": falta a lista \"rows\"."},
      {R"({"id":1.5,"result":"0001"})", "O \"id\" da resposta deve ser um número inteiro."},
      {R"({"id":1,"result":{"ok":false,"error":null}})",
       "O servidor informou uma falha sem mensagem (\"error\")."},
      {R"({"id":1,"result":{"error":"x"}})", "O resultado do servidor não informa \"ok\"."},
      {R"({"id":1,"result":{"ok":true,"data":{}}})", "O resultado do servidor não traz \"data\"."},
      {R"({"id":1})", "A resposta do servidor não traz o resultado (\"result\")."},
      {"[]", "A resposta do servidor não é um objeto JSON."},
      // A fault of shape ahead of a fault of syntax: the whole text is not JSON.
      {R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"x"}],"rows":[]}]}}x)",
       "A mensagem não é um JSON válido (erro na posição 85)."},
      {head + R"(["a",null])", "A mensagem não é um JSON válido (erro na posição 126)."},
      {std::string("{\"id\":1,\"result\":\"\xff\"}"),
       "A mensagem não é um JSON válido (texto que não é UTF-8)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Reply streamed;
    // The stream reports a fault just by returning false; the wording comes from decodeReply,
    // which is given the same text from the start.
    EXPECT_FALSE(detail::streamReply(c.json, streamed));
    try {
      decodeReply(c.json);
      ADD_FAILURE() << "decoded without error";
    } catch (const DecodeError& e) {
      // The whole message must match, not a fragment, so a change of wording or punctuation in the
      // decoder has to be made in the table too.
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// Nesting far deeper than any reply, at every level the stream enters, is declined before the
// parser descends into it, and the document decoder refuses it without exhausting the stack.
TEST(ReplyReaderTest, DeepNestingIsDeclinedAtEveryLevel) {
  // The brackets are left open, so no text built from this is complete JSON. What matters is that
  // both readers give up in an orderly way instead of recursing 200000 levels.
  const std::string deep(200000, '[');
  // Each prefix leads to another point where the stream expects a value: the root, the id, the
  // result, "ok", "data", "fields", a field's name, a row, and a value within a row. A new member
  // that the stream learns to read needs an entry of its own here.
  const std::string places[] = {
      deep,
      R"({"id":)" + deep,
      R"({"id":1,"result":)" + deep,
      R"({"id":1,"result":{"ok":)" + deep,
      R"({"id":1,"result":{"ok":true,"data":)" + deep,
      R"({"id":1,"result":{"ok":true,"data":[{"fields":)" + deep,
      R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":)" + deep,
      R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"string"}],"rows":[)" + deep,
      R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"string"}],"rows":[[)" + deep,
  };
  for (const std::string& json : places) {
    // The longest prefix has 86 characters, so 90 are enough to show which place failed without
    // printing the whole run of brackets.
    SCOPED_TRACE(json.substr(0, 90));
    Reply streamed;
    EXPECT_FALSE(detail::streamReply(json, streamed));
    EXPECT_THROW(decodeReply(json), DecodeError);
  }
  DataPacket streamed;
  // A lone packet enters through streamPacket, so its rows need their own check.
  EXPECT_FALSE(detail::streamPacket(R"({"fields":[],"rows":)" + deep, streamed));
}

// The same faults in a lone packet carry the packet's own wording.
TEST(ReplyReaderTest, InvalidPacketsKeepTheirExactErrors) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Outside a reply there is no packet number, so the messages begin with "Pacote de dados
  // inválido" instead of "Pacote de dados 1 da resposta inválido"; the part after the colon is
  // worded alike.
  const Case cases[] = {
      {R"({"fields":[{"name":"A","type":"string"}],"rows":[[1]]})",
       "Pacote de dados inválido: a linha 1: o valor do campo A deve ser um texto, mas é número."},
      {R"({"rows":[]})", "Pacote de dados inválido: falta a lista \"fields\"."},
      {R"({"fields":[{"name":"A","type":"string"}],"rows":[[]]})",
       "Pacote de dados inválido: a linha 1 tem 0 valores, mas há 1 campos."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    DataPacket streamed;
    EXPECT_FALSE(detail::streamPacket(c.json, streamed));
    try {
      decodePacket(c.json);
      ADD_FAILURE() << "decoded without error";
    } catch (const DecodeError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

}  // namespace
}  // namespace ger::rpc
