/*
 * Pins down the JSON form of requests and replies, both as exact text and by encoding and decoding
 * back to an equal value. The framed forms are compared with the plain ones, including when one
 * buffer is reused for several frames. The remaining tests feed malformed messages to the decoders
 * and to the envelope scan, checking which error text comes out and whether the request's id
 * survives to be reported with it.
 */
#include "rpc/message_codec.h"

#include <gtest/gtest.h>

#include "rpc/codec_error.h"
#include "rpc/frame.h"
#include "rpc/utf8.h"

namespace ger::rpc {
namespace {

// A delta with a single deletion: the change carries one value, for the one field, in its first
// list and nothing in its second.
Delta smallDelta() {
  Delta d;
  d.fields = {{"CDIMPOSTO", FieldType::String, 2}};
  d.changes = {{ChangeOp::Delete, {Variant("03")}, {}}};
  return d;
}

TEST(MessageCodecTest, RequestWireFormatIsExact) {
  Request r;
  r.id = 7;
  r.server = "Ger00400.rdmImposto";
  r.method = "GetBaseCalc";
  r.args = {true, std::string("01"), std::string("I"), std::string()};
  // With no key set, the member is left out altogether instead of being written as null.
  EXPECT_EQ(encodeRequest(r),
            R"({"id":7,"server":"Ger00400.rdmImposto","method":"GetBaseCalc",)"
            R"("args":[true,"01","I",""]})");
  r.key = "segredo";
  // The expected ending is 17 characters long: 7 for the comma, name and colon, 9 for the quoted
  // value and 1 for the closing brace. Another key value needs another number here.
  EXPECT_EQ(encodeRequest(r).substr(encodeRequest(r).size() - 17), R"(,"key":"segredo"})");
}

TEST(MessageCodecTest, ReplyWireFormatIsExact) {
  DataPacket p;
  p.fields = {{"CDPICTCFOP", FieldType::String, 20}};
  p.rows = {{Variant("9.999")}};
  struct Case {
    Reply reply;
    const char* json;
  };
  // The four shapes of a result: an object with packets, the same with an empty list, a failure
  // with its error text, and a bare string for a text result. A reply without an id writes null,
  // where a request without a key omits the member.
  const Case cases[] = {
      {{7, MethodResult::packet(p)},
       R"({"id":7,"result":{"ok":true,"data":[{"fields":[{"name":"CDPICTCFOP","type":"string","size":20}],"rows":[["9.999"]]}]}})"},
      {{8, MethodResult::packets({})}, R"({"id":8,"result":{"ok":true,"data":[]}})"},
      {{std::nullopt, MethodResult::failure("Método desconhecido.")},
       R"({"id":null,"result":{"ok":false,"error":"Método desconhecido."}})"},
      {{9, MethodResult::text("0004")}, R"({"id":9,"result":"0004"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(encodeReply(c.reply), c.json);
    // The same text must also decode to the original reply, so a change to the format has to be
    // made on both sides.
    EXPECT_EQ(decodeReply(c.json), c.reply);
  }
}

TEST(MessageCodecTest, RequestRoundTripWithEveryArgumentKind) {
  Request r;
  // A negative id is valid and keeps its sign.
  r.id = -3;
  r.server = "Ger00400.rdmImposto";
  r.method = "SetImposto";
  r.args = {smallDelta(), std::string("'; DROP TABLE IMPOSTO; --"), false};
  // The control character U+0001 must be escaped in JSON, so this covers escaping on the way out
  // and unescaping on the way in.
  r.key = std::string("k\x01y", 3);
  EXPECT_EQ(decodeRequest(encodeRequest(r)), r);
  // Neither the id, the arguments nor the key is set here, and the request must still come back
  // equal.
  Request noId;
  noId.server = "s";
  noId.method = "m";
  EXPECT_EQ(decodeRequest(encodeRequest(noId)), noId);
}

TEST(MessageCodecTest, FramedEncodingCarriesTheBodyLength) {
  Request r;
  r.id = 1;
  r.server = "Ger00400.rdmImposto";
  r.method = "GetImposto";
  const std::string frame = encodeRequestFrame(r);
  const std::string body = encodeRequest(r);
  // The frame is a 4-byte length followed by the body. ASSERT stops the test here if the sizes
  // differ, before the header is read.
  ASSERT_EQ(frame.size(), body.size() + 4);
  EXPECT_EQ(readFrameHeader(frame.data()), body.size());
  EXPECT_EQ(frame.substr(4), body);
  const Reply reply{1, MethodResult::text("01")};
  EXPECT_EQ(encodeReplyFrame(reply).substr(4), encodeReply(reply));
}

// A buffer kept from one reply to the next holds exactly the last frame written into it,
// whatever was larger before; a frame that fails leaves it empty.
TEST(MessageCodecTest, FramesWrittenIntoAKeptBufferAreExactlyTheirOwn) {
  DataPacket big;
  big.fields = {{"CDIMPOSTO", FieldType::String, 2}, {"NMIMPOSTO", FieldType::String, 60}};
  // The quotes inside each name need escaping, so the encoded text is longer than the values
  // themselves.
  for (int i = 0; i < 200; ++i) big.rows.push_back({Variant(std::to_string(i)), Variant("Imposto \"" + std::to_string(i) + "\"")});
  DataPacket small;
  small.fields = {big.fields[0]};
  small.rows = {{Variant("01")}};
  // Large and small replies alternate, so bytes left over from a longer frame would show up in the
  // shorter one after it.
  const Reply replies[] = {
      {1, MethodResult::packet(big)},
      {2, MethodResult::text("0004")},
      {3, MethodResult::packet(big)},
      {std::nullopt, MethodResult::failure("Método desconhecido.")},
      {5, MethodResult::packet(small)},
  };
  std::string buffer;
  for (const Reply& reply : replies) {
    SCOPED_TRACE(encodeReply(reply));
    encodeReplyFrame(reply, buffer);
    EXPECT_EQ(buffer, encodeReplyFrame(reply));
    // This form writes rows through a callback, without building a DataPacket first. The result
    // must be byte for byte the frame that the equivalent packet gives, here with id 6 and one
    // row.
    encodePacketReplyFrame(6, small.fields, [](PacketRowWriter& rows) {
      rows.beginRow();
      rows.string("01");
      rows.endRow();
    }, buffer);
    EXPECT_EQ(buffer, encodeReplyFrame({6, MethodResult::packet(small)}));
  }
  // Filling the buffer first makes the final check mean something: it is empty because the failed
  // frame cleared it, not because nothing had been written.
  encodeReplyFrame(replies[0], buffer);
  EXPECT_THROW(encodePacketReplyFrame(7, small.fields, [](PacketRowWriter& rows) {
    rows.beginRow();
    rows.integer(1);  // an integer in a text field has no wire form
    rows.endRow();
  }, buffer), EncodeError);
  EXPECT_TRUE(buffer.empty());
}

TEST(MessageCodecTest, RequestDecodeErrorsKeepTheIdWhenReadable) {
  struct Case {
    std::string json;
    std::optional<std::int64_t> id;
    const char* message;
  };
  // A valid server and method shared by the cases, so that each of those fails on its own fault
  // and not on a missing member.
  const std::string head = R"("server":"Ger00400.rdmImposto","method":"GetImposto")";
  // The id is expected wherever it could be read, so the caller can answer the right request: a
  // missing server still reports 4, but an id given as the string "7" reports none. Arguments,
  // fields and changes are counted from 1 in the messages, so the null in second place for id 9 is
  // "Argumento 2". A repeated member is refused even when both values are equal, as with key "a"
  // twice, and for a repeated id the first one, 21, is reported.
  const Case cases[] = {
      {"não é json", std::nullopt, "não é um JSON válido"},
      {"[1,2]", std::nullopt, "não é um objeto"},
      {"\"texto\"", std::nullopt, "não é um objeto"},
      {R"({"id":"7",)" + head + R"(,"args":[]})", std::nullopt, "número inteiro"},
      {R"({"id":4,"method":"GetImposto","args":[]})", 4, "servidor"},
      {R"({"id":5,"server":"x","args":[]})", 5, "método"},
      {R"({"id":6,)" + head + "}", 6, "argumentos"},
      {R"({"id":7,)" + head + R"(,"args":{}})", 7, "argumentos"},
      {R"({"id":8,)" + head + R"(,"args":[1]})", 8, "Argumento 1: tipo inválido"},
      {R"({"id":9,)" + head + R"(,"args":["a",null]})", 9, "Argumento 2: tipo inválido"},
      {R"({"id":10,)" + head + R"(,"args":[{"fields":[]}]})", 10, "delta inválido"},
      {R"({"id":11,)" + head + R"(,"args":[],"key":5})", 11, "chave"},
      // Strings that decode to U+0000 or to bytes that are not UTF-8 (a surrogate without its
      // pair), wherever they are; the message names the place and is itself clean text.
      {R"({"id":12,)" + head + R"(,"args":["a\u0000b"]})", 12,
       "O valor do argumento 1 contém o caractere nulo (U+0000), que não é aceito."},
      {R"({"id":13,)" + head + R"(,"args":["ok","X\udc00"]})", 13,
       "O valor do argumento 2 não é um texto UTF-8 válido."},
      {R"({"id":14,)" + head + R"(,"args":[],"key":"\uDFFF"})", 14,
       "O valor de \"key\" não é um texto UTF-8 válido."},
      {R"({"id":15,"server":"Ger\u0000","method":"GetImposto","args":[]})", 15,
       "O valor de \"server\" contém o caractere nulo"},
      {R"({"id":16,)" + head + R"(,"args":["\udc00\ud800"]})", std::nullopt,
       "Um texto da mensagem não é UTF-8 válido"},
      {R"({"id":17,)" + head + R"(,"args":[{"fields":[{"name":"NMIMPOSTO","type":"string"}],)"
           R"("changes":[{"op":"insert","new":["X\udc00"]}]}]})", 17,
       "O valor do campo NMIMPOSTO não é um texto UTF-8 válido."},
      {R"({"id":18,)" + head + R"(,"args":[{"fields":[{"name":"NMIMPOSTO","type":"string"}],)"
           R"("changes":[{"op":"update","old":["A\u0000B"],"new":["A"]}]}]})", 18,
       "O valor do campo NMIMPOSTO contém o caractere nulo (U+0000), que não é aceito."},
      {R"({"id":19,)" + head + R"(,"args":[{"fields":[{"name":"CD\u0000","type":"string"}],"changes":[]}]})",
       19, "campo 1: o nome contém o caractere nulo"},
      {R"({"id":21,"id":22,)" + head + R"(,"args":[]})", 21, "A requisição repete o membro \"id\"."},
      {R"({"id":23,)" + head + R"(,"args":[],"key":"a","key":"a"})", 23, "A requisição repete o membro \"key\"."},
      {R"({"id":24,)" + head + R"(,"args":[{"fields":[],"changes":[{"op":"delete","op":"insert"}]}]})", 24,
       "a alteração 1 repete o membro \"op\"."},
      {R"({"id":20,)" + head + R"(,"args":[{"fields":[{"name":"D","type":"datetime"}],)"
           R"("changes":[{"op":"insert","new":["2024\udc00"]}]}]})", 20,
       "O valor do campo D não é um texto UTF-8 válido."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      decodeRequest(c.json);
      ADD_FAILURE() << "decoded without error";
    } catch (const DecodeError& e) {
      // Compares optionals, so a case expecting no id fails if one is reported.
      EXPECT_EQ(e.id(), c.id);
      // The expected text may be just a part of the message.
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
      // The message quotes names taken from the bad input, so it is checked for null characters
      // and broken UTF-8 itself.
      EXPECT_EQ(textFault(e.Message()), TextFault::None);
    }
  }
}

// The envelope is read from the top level only: what a nested value holds is not taken for it,
// an escaped name is the name it spells, and a member named twice is refused with the id.
TEST(MessageCodecTest, TheEnvelopeIsReadFromTheTopLevelOnly) {
  const std::string head = R"("server":"Ger00400.rdmImposto","method":"GetImposto")";
  struct Case {
    std::string json;
    std::optional<RequestEnvelope> envelope;
  };
  // Brackets nested 100000 deep, to show that the scan gets past a value at that depth.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const Case cases[] = {
      {R"({"id":1,)" + head + R"(,"args":[],"key":"k"})", RequestEnvelope{1, "k"}},
      {R"({"args":[{"key":"x","id":9,"changes":[{"key":"y"}]}],"id":2,)" + head + "}", RequestEnvelope{2, {}}},
      {R"({"id":3,"k\u0065y":"k\u0000",)" + head + R"(,"args":[]})", RequestEnvelope{3, std::string("k\0", 2)}},
      {R"({"id":null,"key":null,"args":)" + deep + "}", RequestEnvelope{}},
      {R"({"id":"4","key":5})", RequestEnvelope{}},
      {"[1]", std::nullopt},
      {"\"texto\"", std::nullopt},
      {R"({"id":5,"args":[)", std::nullopt},
  };
  for (const Case& c : cases) {
    // The trace is cut to 120 characters because one case is over 200000 long.
    SCOPED_TRACE(c.json.substr(0, 120));
    const std::optional<RequestEnvelope> envelope = scanRequestEnvelope(c.json);
    // ASSERT, because both sides are dereferenced below.
    ASSERT_EQ(envelope.has_value(), c.envelope.has_value());
    if (!envelope) continue;
    EXPECT_EQ(envelope->id, c.envelope->id);
    EXPECT_EQ(envelope->key, c.envelope->key);
  }
  try {
    // The second key is written with an escape, so the repeat is found by the decoded name. The id
    // comes first and is reported with the error.
    scanRequestEnvelope(R"({"id":6,"key":"a",)" + head + R"(,"args":[],"k\u0065y":"b"})");
    ADD_FAILURE() << "a repeated key was accepted";
  } catch (const DecodeError& e) {
    EXPECT_EQ(e.Message(), "A requisição repete o membro \"key\".");
    EXPECT_EQ(e.id(), 6);
  }
}

TEST(MessageCodecTest, ReplyDecodeErrors) {
  // Each reply lacks something needed: everything, a result of a usable type, the "ok" flag, the
  // error text of a failure, the data of a success, and a known field type.
  const char* cases[] = {
      "{}",
      R"({"id":1,"result":5})",
      R"({"id":1,"result":{}})",
      R"({"id":1,"result":{"ok":false}})",
      R"({"id":1,"result":{"ok":true}})",
      R"({"id":1,"result":{"ok":true,"data":[{"fields":[{"name":"A","type":"x"}],"rows":[]}]}})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    EXPECT_THROW(decodeReply(json), DecodeError);
  }
}

}  // namespace
}  // namespace ger::rpc
