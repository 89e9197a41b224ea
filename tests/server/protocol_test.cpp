// The server on the wire, over both databases: wrong requests one by one on one connection,
// replies of different sizes in turn, bad frame lengths, an incomplete frame, the access key, SQL meta-characters in every string
// argument, and concurrent clients.

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

#include "base/exceptions.h"
#include "rpc/frame.h"
#include "rpc/message_codec.h"
#include "rpc/packet_codec.h"
#include "server/delta_applier.h"
#include "server/server_fixture.h"

namespace ger::server::test {
namespace {

using namespace std::chrono_literals;

// Each test starts the server itself, because the access key and the frame timeout are chosen per
// test. That call comes before a connection is opened, since the connection needs the port.
class ProtocolTest : public ServerTest {};

// This overload frames the text as it stands, so a body that is not a valid request still arrives
// with a correct length. The other one encodes a real request.
std::string frame(const std::string& body) { return rpc::encodeFrame(body); }
std::string frame(const rpc::Request& r) { return rpc::encodeRequestFrame(r); }

TEST_P(ProtocolTest, WrongRequestsOneByOneKeepTheConnectionUsable) {
  startServer();
  const DataPacket taxes = fetch("GetImposto");
  const Row& ipi = rowWhere(taxes, "CDIMPOSTO", "03");
  Delta unknownField = updateDelta(taxes, ipi, {{"NMIMPOSTO", "x"}});
  // Only the name changes. The rows keep one value per field, so the refusal must come from the
  // unknown field and not from the row length.
  unknownField.fields[4].name = "NAOEXISTE";
  Row ghost = ipi;
  // The delta built from this copy carries an original row that the table does not hold, so the
  // save must end in the conflict message.
  ghost[0] = Variant("88");
  // Left open after the bracket of args, for deltas written by hand. Each case that uses it closes
  // the delta, the array and the request, and gets back the id 5 given here.
  const std::string head = R"({"id":5,"server":"Ger00400.rdmImposto","method":"SetImposto","args":[)";
  struct Case {
    const char* name;
    std::string body;
    // Empty when the body is not a JSON object, because there is then no id to send back.
    std::optional<std::int64_t> id;
    std::string message;
  };
  const Case cases[] = {
      {"not JSON", "isto não é JSON", std::nullopt, "não é um JSON válido"},
      {"not an object", "[1,2,3]", std::nullopt, "não é um objeto"},
      {"unknown server", rpc::encodeRequest([] { auto r = request(1, "GetImposto"); r.server = "Ger00400.rdmOutro"; return r; }()),
       1, "Servidor desconhecido"},
      {"unknown method", rpc::encodeRequest(request(2, "GetTudo")), 2, "Método desconhecido"},
      {"too many arguments", rpc::encodeRequest(request(3, "GetParamGeral", {std::string("x")})), 3,
       "espera 0 argumento(s), mas recebeu 1"},
      {"wrong argument type", rpc::encodeRequest(request(4, "GetImposApur", {false})), 4, "deve ser um texto"},
      {"malformed delta", head + R"({"fields":[{"name":"A","type":"xyz"}],"changes":[]}]})", 5, "tipo desconhecido"},
      {"delta row of the wrong length", head + R"({"fields":[{"name":"CDIMPOSTO","type":"string"}],)"
                                               R"("changes":[{"op":"insert","new":["01","02"]}]}]})",
       5, "tem 2 valores, mas há 1"},
      {"delta with an unknown field", rpc::encodeRequest(request(6, "SetImposto", {unknownField})), 6,
       "O campo NAOEXISTE não existe"},
      {"update of a row that does not exist",
       rpc::encodeRequest(request(7, "SetImposto", {updateDelta(taxes, ghost, {{"NMIMPOSTO", "x"}})})), 7,
       kConflictMessage},
  };
  // Several cases are saves. Comparing the snapshots at the end shows that none of the refused
  // ones left a change behind.
  const auto before = snapshot();
  RawConnection connection(port());
  // Probe ids begin at 101, above the ids 1 to 7 of the cases, so a reply that belongs to a case
  // cannot pass for the answer to a probe.
  std::int64_t probe = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    connection.send(frame(c.body));
    const auto reply = connection.readReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->id, c.id);
    ASSERT_EQ(reply->result.kind(), rpc::MethodResult::Kind::Error);
    EXPECT_NE(reply->result.error().find(c.message), std::string::npos) << reply->result.error();
    // The same connection still answers.
    connection.send(frame(request(++probe, "GetParamGeral")));
    const auto answer = connection.readReply();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, probe);
    EXPECT_TRUE(answer->result.ok());
  }
  EXPECT_EQ(snapshot(), before);
}

TEST_P(ProtocolTest, RequestsSentTogetherAreAnsweredInOrder) {
  startServer();
  RawConnection connection(port());
  std::string burst;
  for (int id = 1; id <= 20; ++id) {
    // Odd ids ask for a packet and even ids for a text, so neighbouring replies differ in kind as
    // well as in id and a swap would show in both.
    burst += frame(request(id, id % 2 ? "GetParamGeral" : "PrxBaseCalc", id % 2 ? std::vector<rpc::Argument>{}
                                                                                : std::vector<rpc::Argument>{std::string("01")}));
  }
  // All twenty frames go out before any reply is read, so the server has to split them by their
  // lengths.
  connection.send(burst);
  for (int id = 1; id <= 20; ++id) {
    const auto reply = connection.readReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->id, id);
    EXPECT_EQ(reply->result.kind(), id % 2 ? rpc::MethodResult::Kind::Packets : rpc::MethodResult::Kind::Text);
  }
}

// A connection answers every request from one kept reply buffer: replies of very different
// sizes and kinds in turn each arrive whole and alone, as the module answers them.
TEST_P(ProtocolTest, RepliesOfDifferentSizesInTurnStayApart) {
  startServer();
  const std::string tax = tableRows("CCTBIMPFORN").front().front();
  struct Case {
    const char* method;
    std::vector<rpc::Argument> args;
  };
  // GetImposto comes first and again after an error reply, so the kept buffer is reused for the
  // same packet with a different reply in between.
  const Case cases[] = {
      {"GetImposto", {}},
      {"GetPessJuridica", {tax}},
      {"GetTudo", {}},
      {"GetImposto", {}},
      {"PrxBaseCalc", {std::string("01")}},
      {"GetImposEmpre", {std::string("nenhuma")}},
      {"GetParamGeral", {}},
  };
  RawConnection connection(port());
  std::int64_t id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    connection.send(frame(request(++id, c.method, c.args)));
    const auto reply = connection.readReply();
    ASSERT_TRUE(reply);
    // The expected reply comes from calling the method outside the connection. Comparing whole
    // replies would reveal bytes left over from the previous one.
    EXPECT_EQ(*reply, (rpc::Reply{id, call(c.method, c.args)}));
  }
}

TEST_P(ProtocolTest, BadLengthsAreAnsweredAndTheConnectionClosed) {
  startServer();
  const std::string zero("\0\0\0\0", 4);
  // The length is big-endian: 01 00 00 01 is 16777217, one more than 16 × 1024 × 1024. The
  // explicit size 4 is needed because the literals contain zero bytes.
  const std::string oversize("\x01\x00\x00\x01", 4);  // 16 MiB + 1
  for (const std::string& header : {zero, oversize}) {
    SCOPED_TRACE(rpc::readFrameHeader(header.data()));
    RawConnection connection(port());
    // A valid request shares the send with the bad header. Its normal answer must come first,
    // which shows that a bad length does not cancel the frames before it.
    connection.send(frame(request(1, "GetParamGeral")) + header + "resto que não é lido");
    const auto first = connection.readReply();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->result.ok());
    const auto refusal = connection.readReply();
    ASSERT_TRUE(refusal);
    // The length is refused before any body is read, so there is no request id to return.
    EXPECT_EQ(refusal->id, std::nullopt);
    ASSERT_FALSE(refusal->result.ok());
    EXPECT_NE(refusal->result.error().find("16 MiB"), std::string::npos);
    EXPECT_TRUE(connection.closedByServer(10s));
  }
}

TEST_P(ProtocolTest, AnIncompleteFrameIsDroppedAfterTheTimeout) {
  startServer(std::nullopt, 300ms);
  RawConnection idle(port());
  RawConnection partial(port());
  // The header announces 256 bytes and only 7 follow, so the frame stays unfinished until the 300
  // ms timeout. The 10 s below are just the upper limit of the wait.
  partial.send(std::string("\x00\x00\x01\x00", 4) + "{\"id\":1");
  EXPECT_TRUE(partial.closedByServer(10s));
  // A connection without a frame in progress is not dropped: it still answers afterwards.
  idle.send(frame(request(9, "GetParamGeral")));
  const auto reply = idle.readReply();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->id, 9);
}

TEST_P(ProtocolTest, TheAccessKeyIsRequiredWhenConfigured) {
  startServer(std::string("chave-secreta-123"));
  struct Case {
    const char* name;
    std::optional<std::string> key;
    bool accepted;
  };
  // The wrong keys differ from the right one in the last character only, or by its absence. A
  // comparison over the shorter length alone would accept the prefix.
  const Case cases[] = {{"no key", std::nullopt, false},
                        {"wrong key", std::string("chave-secreta-124"), false},
                        {"prefix of the key", std::string("chave-secreta-12"), false},
                        {"empty key", std::string(), false},
                        {"the key", std::string("chave-secreta-123"), true}};
  const auto before = snapshot();
  const DataPacket taxes = fetch("GetImposto");
  // This is a valid change to an existing row, so when it is refused below, the key is the reason.
  const Delta rename = updateDelta(taxes, rowWhere(taxes, "CDIMPOSTO", "03"), {{"NMIMPOSTO", "com chave"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cl = client(c.key);
    const rpc::MethodResult fetched = cl->call("Ger00400.rdmImposto", "GetParamGeral");
    EXPECT_EQ(fetched.ok(), c.accepted);
    if (!c.accepted) {
      EXPECT_NE(fetched.error().find("Acesso negado"), std::string::npos);
      // The refusal must not repeat any key text. The searched part is common to the configured
      // key and to the wrong ones that are not empty.
      EXPECT_EQ(fetched.error().find("chave-secreta"), std::string::npos);
      // Nothing runs without the key: a save is refused as well.
      EXPECT_FALSE(cl->call("Ger00400.rdmImposto", "SetImposto", {rename}).ok());
      EXPECT_EQ(snapshot(), before);
    }
  }
}

TEST_P(ProtocolTest, SqlMetaCharactersInEveryStringArgumentAreJustValues) {
  startServer();
  struct Method {
    const char* name;
    std::vector<rpc::Argument> args;
  };
  // Stands in each text position of the table below until the loop replaces one position at a time
  // with a hostile value.
  const std::string s;
  const Method methods[] = {
      {"GetImposApur", {s}},
      {"GetBaseCalc", {true, s, s, s}},
      {"GetBaseCalTpOp", {s, s, s}},
      {"GetPessJuridica", {s}},
      {"GetPessFisica", {s}},
      {"GetPessInsJur", {s}},
      {"GetPessOutros", {s}},
      {"GetImposEmpre", {s}},
      {"GetTipoAjReceber", {s, s, s}},
      {"GetProcEncargo", {s, s}},
      {"GetVerifOutrosImpo", {s, s, s, s, s, s, s}},
      {"GetVerifImpTpOp", {s, s, s, s, s, s, s, s, s}},
      {"GetValidaRange", {s}},
      {"PrxBaseCalc", {s}},
      {"GetProxCdBaCalTpOp", {s}},
  };
  // The explicit length 3 keeps the zero byte and the quote after it. The text ":P_CDIMPOSTO" has
  // the form of a named parameter and must still be treated as a plain value.
  const std::string hostile[] = {"'; DELETE FROM IMPOSTO; --", "01' OR '1'='1", "\" OR 1=1 --",
                                 "%", "_", "\\", ":P_CDIMPOSTO", std::string("0\0'", 3)};
  const auto before = snapshot();
  auto cl = client();
  for (const Method& m : methods) {
    for (std::size_t position = 0; position < m.args.size(); ++position) {
      // Skips the boolean of GetBaseCalc, which cannot carry a text.
      if (!std::holds_alternative<std::string>(m.args[position])) continue;
      for (const std::string& value : hostile) {
        SCOPED_TRACE(std::string(m.name) + " argument " + std::to_string(position + 1) + " = " + value);
        std::vector<rpc::Argument> args = m.args;
        args[position] = value;
        const rpc::MethodResult result = cl->call("Ger00400.rdmImposto", m.name, args);
        // An answer of the method's own kind (or its own refusal), never an SQL error, and no
        // row matched by the text.
        if (result.kind() == rpc::MethodResult::Kind::Error) {
          // A method may refuse the value in its own words. The words searched for here mark an
          // error that came from the database instead.
          EXPECT_EQ(result.error().find("banco de dados"), std::string::npos) << result.error();
        } else if (result.kind() == rpc::MethodResult::Kind::Packets) {
          ASSERT_EQ(result.data().size(), 1u);
          // GetTipoAjReceber is exempt from the empty result. The other methods that return a
          // packet must match no row.
          if (std::string(m.name) != "GetTipoAjReceber") {
            EXPECT_TRUE(result.data()[0].rows.empty());
          }
        }
      }
    }
  }
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(cl->call("Ger00400.rdmImposto", "GetParamGeral").ok());
}

TEST_P(ProtocolTest, TwoClientsSavingTheSameOriginalExactlyOneWins) {
  startServer();
  // Fetched once, before the threads start, so both deltas carry the same original row and the
  // second save to arrive finds it already changed.
  const DataPacket taxes = fetch("GetImposto");
  const Row& original = rowWhere(taxes, "CDIMPOSTO", "04");
  const std::string names[2] = {"PIS do cliente A", "PIS do cliente B"};
  rpc::MethodResult results[2];
  std::barrier start(2);
  std::thread clients[2];
  for (int i = 0; i < 2; ++i) {
    clients[i] = std::thread([&, i] {
      auto cl = client();
      cl->call("Ger00400.rdmImposto", "GetParamGeral");  // connected before the race
      // Both threads wait here until the other is connected, so the two saves start close
      // together.
      start.arrive_and_wait();
      // Each thread writes only its own element, and the results are read after the joins, so no
      // lock is needed.
      results[i] = cl->call("Ger00400.rdmImposto", "SetImposto",
                            {updateDelta(taxes, original, {{"NMIMPOSTO", names[i]}})});
    });
  }
  for (auto& t : clients) t.join();
  // Two booleans differ only if exactly one save succeeded. Two successes would mean a lost
  // change, and two conflicts that nobody could save.
  ASSERT_NE(results[0].ok(), results[1].ok()) << results[0].error() << " / " << results[1].error();
  const int winner = results[0].ok() ? 0 : 1;
  EXPECT_EQ(results[1 - winner].error(), kConflictMessage);
  EXPECT_EQ(stored("IMPOSTO", "NMIMPOSTO", {{"CDIMPOSTO", "04"}}).toString(), names[winner]);
}

TEST_P(ProtocolTest, ThirtyTwoClientsSavingAHundredDeltasEachAllArrive) {
  startServer();
  constexpr int kClients = 32;
  constexpr int kDeltas = 100;
  // Used for its field list: the rows of the deltas are built from it, and the threads only read
  // it.
  const DataPacket shape = fetch("GetBaseCalc", {false, std::string("16"), std::string("E"), std::string()});
  std::atomic<int> failures{0};
  std::string firstFailure;
  std::mutex failureMutex;
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&, c] {
      auto cl = client();
      for (int d = 0; d < kDeltas; ++d) {
        char sequence[24];
        // Client c uses the numbers c * 100 + 1 to c * 100 + 100, so client 3 starts at 0301 and
        // the last number is 3200. The ranges do not overlap, so no client touches another's rows.
        std::snprintf(sequence, sizeof sequence, "%04d", c * kDeltas + d + 1);
        // Each delta inserts a row of this client and changes the one it inserted before.
        Delta delta = insertDelta(shape, makeRow(shape, {{"CDIMPOSTO", "16"}, {"NRSEQUBCALC", sequence},
                                                         {"IDTIPOBCALC", "E"}, {"CDENCARGO", "01"}}));
        if (d > 0) {
          char previous[24];
          std::snprintf(previous, sizeof previous, "%04d", c * kDeltas + d);
          // Must equal the row as the previous delta inserted it, value for value, because an
          // update whose original does not match the stored row is refused as a conflict.
          const Row old = makeRow(shape, {{"CDIMPOSTO", "16"}, {"NRSEQUBCALC", previous},
                                          {"IDTIPOBCALC", "E"}, {"CDENCARGO", "01"}});
          Row changed = old;
          changed[static_cast<std::size_t>(shape.fieldIndex("CDEMPRESABC"))] = Variant("01");
          delta.changes.push_back({ChangeOp::Update, old, changed});
        }
        try {
          const rpc::MethodResult r = cl->call("Ger00400.rdmImposto", "SetBaseCalc", {delta});
          // A refusal by the server is thrown so that it is counted in the same place as an
          // exception from the call.
          if (!r.ok()) throw Exception(r.error());
        } catch (const Exception& e) {
          // The increment returns the old value, so only one thread sees 0 and stores its message.
          // The text is read after all joins.
          if (failures++ == 0) {
            std::lock_guard lock(failureMutex);
            firstFailure = e.Message();
          }
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0) << firstFailure;
  const sql::ResultSet rows = db().query(
      "SELECT NRSEQUBCALC, CDEMPRESABC FROM BASECALC WHERE CDIMPOSTO = '16' ORDER BY NRSEQUBCALC");
  // Counts all rows of tax 16, so the expected 3200 also relies on the demo data having none of
  // its own.
  ASSERT_EQ(rows.rows.size(), static_cast<std::size_t>(kClients * kDeltas));
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    char sequence[24];
    std::snprintf(sequence, sizeof sequence, "%04zu", i + 1);
    // The zero padding makes the text order of the query equal to the numeric order, so row i must
    // carry number i + 1 and a gap or a duplicate shows at once.
    ASSERT_EQ(rows.rows[i][0].toString(), sequence);
    // Every row but each client's last was changed by that client's next delta.
    const bool last = (i + 1) % kDeltas == 0;
    // Row 100 was inserted by the last delta of client 0 and no later delta changed it, so its
    // company stays empty, while row 99 was set to 01 by that same delta.
    EXPECT_EQ(rows.rows[i][1].toString(), last ? "" : "01") << sequence;
  }
}

INSTANTIATE_DATABASE_TEST(ProtocolTest);

}  // namespace
}  // namespace ger::server::test
