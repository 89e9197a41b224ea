// The checks a request passes on the wire, over both databases, and what they cost: the key
// before the request is decoded whole, members named twice, a delta's field list as long as a
// frame allows, and the memory a connection keeps after a large request.

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "rpc/frame.h"
#include "rpc/message_codec.h"
#include "server/server_fixture.h"

namespace ger::server::test {
namespace {

class RequestChecksTest : public ServerTest {};

const char* const kKey = "segredo";
const char* const kAccessDenied = "Acesso negado";

std::string frame(const std::string& body) { return rpc::encodeFrame(body); }

// The body of a request to the register's data module, `members` (a key, say) at its end.
std::string body(std::int64_t id, const std::string& method, const std::string& args,
                 const std::string& members = "") {
  return R"({"id":)" + std::to_string(id) + R"(,"server":"Ger00400.rdmImposto","method":")" + method +
         R"(","args":[)" + args + "]" + members + "}";
}

const std::string withKey = R"(,"key":"segredo")";

// The bytes of the process that the system keeps in memory. Blocks of a megabyte and more are
// mapped and unmapped on their own (keepLargeBlocksApart), so that a buffer given back leaves
// the resident size at once and a buffer kept stays in it.
std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Without a fixed threshold the allocator raises it after the first large block is freed and
// keeps the later ones in the free space of each thread's arena.
void keepLargeBlocksApart() { ASSERT_EQ(mallopt(M_MMAP_THRESHOLD, 1024 * 1024), 1); }

TEST_P(RequestChecksTest, TheKeyIsCheckedBeforeTheRequestIsDecodedWhole) {
  startServer(kKey);
  const std::string repeatedField =
      R"({"fields":[{"name":"CDIMPOSTO","type":"string"},{"name":"CDIMPOSTO","type":"string"}],"changes":[]})";
  struct Case {
    const char* name;
    std::string method;
    std::string args;
    const char* withKeyMessage;  // the refusal of the same request with the key
  };
  const Case cases[] = {
      {"a field named twice", "SetImposto", repeatedField, "nome repetido CDIMPOSTO"},
      {"U+0000 in an argument", "GetImposApur", R"("01\u0000")", "contém o caractere nulo"},
      {"a surrogate without its pair in a delta", "SetImposto",
       R"({"fields":[{"name":"CDIMPOSTO","type":"string"}],"changes":[{"op":"insert","new":["\udc00"]}]})",
       "não é um texto UTF-8 válido"},
  };
  RawConnection connection(port());
  std::int64_t id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool keyed : {false, true}) {
      ++id;
      const std::string error =
          refusalOf(connection, body(id, c.method, c.args, keyed ? withKey : R"(,"key":"errada")"), id);
      EXPECT_NE(error.find(keyed ? c.withKeyMessage : kAccessDenied), std::string::npos) << error;
    }
  }
}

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
    const std::string error = refusalOf(connection, c.body, ++id);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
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

// After a request of the largest size, refused for lacking the key or answered, a connection
// keeps no buffer of that size.
TEST_P(RequestChecksTest, ALargeRequestLeavesNoLargeBuffersBehind) {
  struct Case {
    const char* name;
    std::optional<std::string> serverKey;
    const char* message;  // the answer to the large request, which carries no key
  };
  const Case cases[] = {
      {"refused for lacking the key", kKey, kAccessDenied},
      {"answered", std::nullopt, "espera 0 argumento(s), mas recebeu 1"},
  };
  constexpr std::size_t kConnections = 4;
  keepLargeBlocksApart();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startServer(c.serverKey);
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (std::size_t i = 0; i < kConnections; ++i) {
      connections.push_back(std::make_unique<RawConnection>(port()));
      connections.back()->send(frame(body(1, "GetParamGeral", "", c.serverKey ? withKey : "")));
      ASSERT_TRUE(connections.back()->readReply());
    }
    const std::size_t before = residentBytes();
    {
      const std::string large = std::string(rpc::kMaxFrameSize - 200, 'x');
      const std::string request = frame(body(2, "GetParamGeral", "\"" + large + "\""));
      for (const auto& connection : connections) {
        connection->send(request);
        const auto reply = connection->readReply(std::chrono::seconds(60));
        ASSERT_TRUE(reply);
        EXPECT_NE(reply->result.error().find(c.message), std::string::npos) << reply->result.error();
      }
    }
    const std::size_t after = residentBytes();
    // Before the buffers were cut back, each connection kept about three times the request.
    EXPECT_LT(after, before + kConnections * 4 * 1024 * 1024)
        << (after - before) / (1024 * 1024) << " MiB more after " << kConnections << " large requests";
    stopServer();
  }
}

INSTANTIATE_DATABASE_TEST(RequestChecksTest);

}  // namespace
}  // namespace ger::server::test
