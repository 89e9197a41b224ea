/*
 * Runs the same JSON messages through two readers of a request: detail::streamRequest, which tells
 * by its result whether it took the message, and decodeRequest, which throws DecodeError on
 * invalid input. For valid messages a table states whether the stream has to take them, and
 * decodeRequest has to give the expected Request in both cases. Invalid messages have to be
 * declined by the one and refused by the other. Most texts are built around a shared fragment with
 * the server and the method, so a case shows just the members it is about.
 */
#include "rpc/request_reader_p.h"

#include <gtest/gtest.h>

#include "rpc/codec_error.h"
#include "rpc/message_codec.h"

namespace ger::rpc {
namespace {

// Has to stay equal to the server in the JSON of the first test, because expected and decoded
// requests are compared whole.
const char* const kServer = "Ger00400.rdmImposto";

// The method is fixed to GetBaseCalc, as in the first test's JSON. A key or user left out is
// std::nullopt, which is also what a JSON null has to decode to.
Request request(std::optional<std::int64_t> id, std::vector<Argument> args,
                std::optional<std::string> key = std::nullopt,
                std::optional<std::string> user = std::nullopt) {
  return {id, kServer, "GetBaseCalc", std::move(args), std::move(key), std::move(user)};
}

// Requests of the usual shape stream; other valid shapes (deltas, members beyond the protocol's)
// are declined by the stream and still decoded. Every case is read into the
// same request in turn, so nothing of one request may remain in the next.
TEST(RequestReaderTest, UsualRequestsStreamAndOtherShapesDecodeAlike) {
  // Carries neither braces nor outer commas, so a case can put other members before or after it
  // and vary their order.
  const std::string head = R"("server":"Ger00400.rdmImposto","method":"GetBaseCalc")";
  Delta delta;
  delta.fields = {{"CDIMPOSTO", FieldType::String, 2}};
  // The deletion lists one old value for the one field above. A delta is a valid argument that the
  // stream declines, so it exercises the other reader.
  delta.changes = {{ChangeOp::Delete, {Variant("03")}, {}}};
  struct Case {
    std::string json;
    // False does not mean invalid: such a message must still decode to the expected request.
    bool streamed;
    Request expected;
  };
  const Case cases[] = {
      {encodeRequest(request(7, {true, std::string("01"), std::string("I"), std::string()},
                             "segredo")),
       true, request(7, {true, std::string("01"), std::string("I"), std::string()}, "segredo")},
      {"{" + head + R"(,"args":["07"]})", true, request(std::nullopt, {std::string("07")})},
      {R"({"args":[false],"key":null,"id":null,)" + head + "}", true, request(std::nullopt, {false})},
      {R"({"id":-3,)" + head + R"(,"args":["a\"b\\c\u0001d\u00e9\ud83d\ude00"],"key":"k\u001fy"})", true,
       request(-3, {std::string("a\"b\\c\x01" "d\xc3\xa9\xf0\x9f\x98\x80", 13)}, std::string("k\x1fy", 3))},
      {encodeRequest(request(5, {std::string("01")}, std::nullopt, "Jos\xc3\xa9")), true,
       request(5, {std::string("01")}, std::nullopt, "Jos\xc3\xa9")},
      {R"({"user":null,)" + head + R"(,"args":[]})", true, request(std::nullopt, {})},
      {R"({"id":9223372036854775807,)" + head + R"(,"args":[]})", true,
       request(9223372036854775807LL, {})},
      {encodeRequest(request(8, {delta, std::string("x")})), false, request(8, {delta, std::string("x")})},
      {R"({"id":9,"extra":{"a":[1]},)" + head + R"(,"args":["01"]})", false, request(9, {std::string("01")})},
  };
  // The order of the cases gives this its use: the first sets an id and a key and the second has
  // neither, so a leftover 7 or "segredo" would break the comparison.
  Request reused;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Request streamed;
    EXPECT_EQ(detail::streamRequest(c.json, streamed), c.streamed);
    // After a decline nothing is required of what the stream may have written into its request.
    if (c.streamed) {
      EXPECT_EQ(streamed, c.expected);
    }
    EXPECT_EQ(decodeRequest(c.json), c.expected);
    decodeRequest(c.json, reused);
    EXPECT_EQ(reused, c.expected);
  }
}

// Invalid requests are never accepted by the stream; the document decoder words their errors.
TEST(RequestReaderTest, InvalidRequestsAreDeclined) {
  const std::string head = R"("server":"Ger00400.rdmImposto","method":"GetImposto")";
  // 18446744073709551615 does not fit a signed 64-bit id, and 1.0 is refused although its value is
  // whole. In a raw literal \xff stays a backslash and three letters, which is no JSON escape. A
  // repeated unknown member is refused too, while a single one is accepted in the test above. The
  // last case adds a zero byte after a complete object.
  const std::string cases[] = {
      "",
      "[1]",
      "{" + head + R"(,"args":[]} x)",
      R"({"id":"7",)" + head + R"(,"args":[]})",
      R"({"id":1.0,)" + head + R"(,"args":[]})",
      R"({"id":18446744073709551615,)" + head + R"(,"args":[]})",
      R"({"id":1,"server":5,"method":"GetImposto","args":[]})",
      R"({"id":1,"method":"GetImposto","args":[]})",
      R"({"id":1,)" + head + "}",
      R"({"id":1,)" + head + R"(,"args":{}})",
      R"({"id":1,)" + head + R"(,"args":[null]})",
      R"({"id":1,)" + head + R"(,"args":[1]})",
      R"({"id":1,)" + head + R"(,"args":[["01"]]})",
      R"({"id":1,)" + head + R"(,"args":[{"fields":[]}]})",
      R"({"id":1,)" + head + R"(,"args":[],"key":5})",
      R"({"id":1,)" + head + R"(,"args":[],"user":["ana"]})",
      R"({"id":1,)" + head + R"(,"args":[],"user":"ana","user":"bia"})",
      R"({"id":1,)" + head + R"(,"args":["\xff"]})",
      // A member named twice, at the top or inside a delta.
      R"({"id":10,"id":11,)" + head + R"(,"args":["01"]})",
      R"({"id":12,)" + head + R"(,"args":["01"],"args":[true]})",
      R"({"id":13,)" + head + R"(,"args":[],"key":"a","key":"b"})",
      R"({"id":14,"extra":1,"extra":2,)" + head + R"(,"args":[]})",
      R"({"id":15,)" + head + R"(,"args":[{"fields":[],"changes":[],"changes":[]}]})",
      R"({"id":16,)" + head + R"(,"args":[{"fields":[{"name":"A","name":"B","type":"string"}],"changes":[]}]})",
      R"({"id":17,)" + head + R"(,"args":[{"fields":[],"changes":[{"op":"delete","old":[],"old":[]}]}]})",
      // Escapes that decode to U+0000 or to a surrogate without its pair, in every string.
      R"({"id":1,)" + head + R"(,"args":["a\u0000b"]})",
      R"({"id":1,)" + head + R"(,"args":["\udc00"]})",
      R"({"id":1,)" + head + R"(,"args":["x\uDFFFy"]})",
      R"({"id":1,)" + head + R"(,"args":["\udc00\ud800"]})",
      R"({"id":1,)" + head + R"(,"args":["\ud800"]})",
      R"({"id":1,)" + head + R"(,"args":[],"key":"k\u0000y"})",
      R"({"id":1,"server":"Ger00400.rdmImposto\u0000x","method":"GetImposto","args":[]})",
      R"({"id":1,"server":"Ger00400.rdmImposto","method":"Get\udc00","args":[]})",
      std::string(R"({"id":1,)") + head + R"(,"args":[]})" + std::string(1, '\0'),
  };
  for (const std::string& json : cases) {
    SCOPED_TRACE(json);
    Request streamed;
    EXPECT_FALSE(detail::streamRequest(json, streamed));
    EXPECT_THROW(decodeRequest(json), DecodeError);
  }
}

}  // namespace
}  // namespace ger::rpc
