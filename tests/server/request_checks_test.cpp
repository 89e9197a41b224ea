// The checks a request passes on the wire, over both databases, and what they cost: members
// named twice, and a delta's field list as long as a frame allows.

#include <gtest/gtest.h>

#include "rpc/frame.h"
#include "rpc/message_codec.h"
#include "server/server_fixture.h"

namespace ger::server::test {
namespace {

class RequestChecksTest : public ServerTest {};

const char* const kKey = "segredo";

std::string frame(const std::string& body) { return rpc::encodeFrame(body); }

// The body of a request to the register's data module, `members` (a key, say) at its end.
std::string body(std::int64_t id, const std::string& method, const std::string& args,
                 const std::string& members = "") {
  return R"({"id":)" + std::to_string(id) + R"(,"server":"Ger00400.rdmImposto","method":")" + method +
         R"(","args":[)" + args + "]" + members + "}";
}

const std::string withKey = R"(,"key":"segredo")";

TEST_P(RequestChecksTest, AMemberNamedTwiceRefusesTheRequest) {
  startServer(kKey);
  const std::string fields = R"("fields":[{"name":"CDIMPOSTO","type":"string","size":2}])";
  struct Case {
    const char* name;
    std::string body;
    const char* message;
  };
  const Case cases[] = {
      {"the right key, then a wrong one", body(1, "GetParamGeral", "", withKey + R"(,"key":"errada")"),
       "A requisição repete o membro \"key\"."},
      {"a wrong key, then the right one", body(2, "GetParamGeral", "", R"(,"key":"errada")" + withKey),
       "A requisição repete o membro \"key\"."},
      {"the arguments twice", body(3, "GetImposApur", R"("03")", R"(,"args":["01"])" + withKey),
       "A requisição repete o membro \"args\"."},
      {"the changes of a delta twice",
       body(4, "SetImposto", "{" + fields + R"(,"changes":[],"changes":[{"op":"delete","old":["03"]}]})", withKey),
       "o objeto repete o membro \"changes\"."},
      {"the new values of a change twice",
       body(5, "SetImposto", "{" + fields + R"(,"changes":[{"op":"insert","new":["60"],"new":["61"]}]})", withKey),
       "a alteração 1 repete o membro \"new\"."},
      {"the name of a field twice",
       body(6, "SetImposto", R"({"fields":[{"name":"CDIMPOSTO","name":"X","type":"string"}],"changes":[]})", withKey),
       "campo 1 repete o membro \"name\"."},
  };
  const auto before = snapshot();
  RawConnection connection(port());
  std::int64_t id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    connection.send(frame(c.body));
    const auto reply = connection.readReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->id, ++id);
    ASSERT_FALSE(reply->result.ok());
    EXPECT_NE(reply->result.error().find(c.message), std::string::npos) << reply->result.error();
    EXPECT_EQ(snapshot(), before);
  }
}

// As many field names as a frame holds are checked for a repeated one in linear time; compared
// pairwise they would take minutes, past this suite's time limit.
TEST_P(RequestChecksTest, ADeltaOfAsManyFieldsAsAFrameHoldsIsAnsweredAtOnce) {
  startServer(kKey);
  constexpr int kFields = 400000;
  std::string fields;
  fields.reserve(static_cast<std::size_t>(kFields) * 40);
  char name[16];
  for (int i = 0; i < kFields; ++i) {
    std::snprintf(name, sizeof name, "F%07d", i);
    fields += std::string(i ? "," : "") + R"({"name":")" + name + R"(","type":"string"})";
  }
  fields += R"(,{"name":"F0000000","type":"string"})";
  const std::string request = body(7, "SetImposto", "{\"fields\":[" + fields + "],\"changes\":[]}", withKey);
  ASSERT_LE(request.size(), rpc::kMaxFrameSize);
  RawConnection connection(port());
  connection.send(frame(request));
  const auto reply = connection.readReply(std::chrono::seconds(60));
  ASSERT_TRUE(reply);
  ASSERT_FALSE(reply->result.ok());
  EXPECT_NE(reply->result.error().find("campo " + std::to_string(kFields + 1) + ": nome repetido F0000000."),
            std::string::npos)
      << reply->result.error();
}

INSTANTIATE_DATABASE_TEST(RequestChecksTest);

}  // namespace
}  // namespace ger::server::test
