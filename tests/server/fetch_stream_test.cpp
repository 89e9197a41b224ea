// Packet fetches are written straight from the database rows into their reply frame: the bytes
// must be those of the packet path (the packet encoded as a reply), on the demo data, on odd
// stored values, and when a stored value fails in the middle of the rows.

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "rpc/codec_error.h"
#include "rpc/frame.h"
#include "rpc/message_codec.h"
#include "server/demo_fixture.h"
#include "server/packet_query.h"
#include "server/remote_data_module.h"
#include "sql/dialect.h"

namespace ger::server::test {
namespace {

using Args = std::vector<rpc::Argument>;

// The tests here compare two routes to one reply: the frame that handleFrame returns for an
// encoded request, and the reply of handle put through encodeReplyFrame. Arguments are taken from
// the demo data, so the calls have rows to write.
class FetchStreamTest : public DemoDatabaseTest {
 protected:
  // The first row of a query over the demo data, as texts: arguments that find rows.
  std::vector<std::string> firstRow(const std::string& sql) {
    const sql::ResultSet r = db().query(sql);
    std::vector<std::string> texts;
    if (r.rows.empty()) {
      ADD_FAILURE() << "no demo row for " << sql;
      // ADD_FAILURE does not stop the test, so callers go on to index the result. One empty text
      // per selected column keeps accesses such as perType[2] in range.
      return std::vector<std::string>(r.columns.size());
    }
    for (const Variant& v : r.rows[0]) texts.push_back(v.toString());
    return texts;
  }

  // The id 41 is repeated in the direct calls to fetchReplyFrame and encodeReplyFrame. It is part
  // of the compared bytes, so all of these places must change together.
  rpc::Request request(const std::string& method, const Args& args) {
    rpc::Request r;
    r.id = 41;
    r.server = RemoteDataModule::kServerName;
    r.method = method;
    r.args = args;
    return r;
  }

  // The frame the server sends for a request, and the frame of the packet path's reply.
  std::pair<std::string, std::string> bothFrames(const std::string& method, const Args& args) {
    // The method runs twice on the same database, first through handle and then through
    // handleFrame. A call that really changed data could therefore make the two frames differ by
    // itself.
    Dispatcher dispatcher(db(), std::nullopt);
    const rpc::Request r = request(method, args);
    std::string packetPath;
    const rpc::Reply reply = dispatcher.handle(r);
    try {
      // Encoding can throw after handle has succeeded, because a value may have no wire form. The
      // failure text built below is compared byte for byte with the server's answer, so its
      // wording must stay equal to the server's.
      packetPath = rpc::encodeReplyFrame(reply);
    } catch (const rpc::EncodeError& e) {
      // A reply without a wire form is answered with its reason.
      packetPath = rpc::encodeReplyFrame(
          {reply.id, rpc::MethodResult::failure("A resposta não pôde ser enviada: " + e.Message())});
    }
    // handleFrame takes the request body without a length header, hence encodeRequest and not
    // encodeRequestFrame, but the frame it returns does begin with the header.
    return {dispatcher.handleFrame(rpc::encodeRequest(r)), packetPath};
  }
};

TEST_P(FetchStreamTest, EveryPacketFetchStreamsTheBytesOfItsPacket) {
  const auto group = firstRow("SELECT CDIMPOSAPUR FROM IMPOSTO WHERE CDIMPOSAPUR IS NOT NULL");
  const auto base = firstRow("SELECT CDIMPOSTO, IDTIPOBCALC FROM BASECALC ORDER BY CDIMPOSTO");
  const auto perType = firstRow(
      "SELECT CDTIPOOPER, IDENTRSAIDOP, CDIMPOSTO FROM BASECALCTPOPER ORDER BY CDIMPOSTO");
  const auto company = firstRow("SELECT CDEMPRESA FROM EMPRESA ORDER BY CDEMPRESA");
  const auto charge = firstRow(
      "SELECT CDIMPOSTO, CDENCARGO FROM BASECALC WHERE IDTIPOBCALC = 'E' ORDER BY CDIMPOSTO");
  const auto range =
      firstRow("SELECT CDIMPOSTO FROM REGRAFISCAL WHERE IDUTRANGEMB = 'S' ORDER BY CDIMPOSTO");
  const auto adjustment = firstRow("SELECT CDAJUSTE FROM TIPOAJUSTECT WHERE IDRECPAG = 'P'");
  // Each query above selects values that the matching call can find. The four GetPess methods
  // differ in the IDTPIJURIMPO letter, so each needs a code from a row with its own letter.
  const std::pair<std::string, Args> cases[] = {
      {"GetImposto", {}},
      {"GetImposApur", {group[0]}},
      {"GetParamGeral", {}},
      {"GetBaseCalc", {false, base[0], base[1], std::string()}},
      {"GetBaseCalTpOp", {perType[0], perType[1], perType[2]}},
      {"GetPessJuridica", {firstRow("SELECT CDIMPOSTO FROM CCTBIMPFORN WHERE IDTPIJURIMPO = 'J'")[0]}},
      {"GetPessFisica", {firstRow("SELECT CDIMPOSTO FROM CCTBIMPFORN WHERE IDTPIJURIMPO = 'F'")[0]}},
      {"GetPessInsJur", {firstRow("SELECT CDIMPOSTO FROM CCTBIMPFORN WHERE IDTPIJURIMPO = 'I'")[0]}},
      {"GetPessOutros", {firstRow("SELECT CDIMPOSTO FROM CCTBIMPFORN WHERE IDTPIJURIMPO = 'O'")[0]}},
      {"GetImposEmpre", {company[0]}},
      {"GetTipoAjReceber", {std::string(), std::string("T"), std::string("R")}},
      {"GetTipoAjReceber", {adjustment[0], std::string("N"), std::string("P")}},
      {"GetProcEncargo", {charge[0], charge[1]}},
      {"GetValidaRange", {range[0]}},
  };
  RemoteDataModule module(db());
  for (const auto& [method, args] : cases) {
    SCOPED_TRACE(method);
    // An empty optional means that the call is not streamed. It has to stop the test here, since
    // the value is dereferenced below.
    const std::optional<std::string> streamed = module.fetchReplyFrame(41, method, args);
    ASSERT_TRUE(streamed.has_value());
    const rpc::MethodResult result = module.call(method, args);
    ASSERT_TRUE(result.ok()) << result.error();
    // Two empty packets would be equal without any row having been written, so a case that finds
    // no rows counts as a failure.
    EXPECT_FALSE(result.data().at(0).rows.empty());
    EXPECT_EQ(*streamed, rpc::encodeReplyFrame({41, result}));
    // The direct comparison above leaves out the dispatcher. This one shows that a whole request
    // ends in the same streamed bytes.
    EXPECT_EQ(bothFrames(method, args).first, *streamed);
  }
}

TEST_P(FetchStreamTest, CallsThatAreNotStreamedAreAnsweredAsBefore) {
  // The GetBaseCalc case passes a text where the previous test passes a boolean. The other cases
  // cover a wrong count, a refused value, methods that do not fetch packets and an unknown name.
  const std::pair<std::string, Args> cases[] = {
      {"GetImposto", {std::string("01")}},                                        // too many
      {"GetBaseCalc", {std::string("x"), std::string("01"), std::string("I"), std::string()}},
      {"GetTipoAjReceber", {std::string(), std::string("T"), std::string("X")}},  // refused kind
      {"GetVerifImpTpOp", Args(9, std::string("01"))},                            // not a query
      {"PrxBaseCalc", {std::string("01")}},
      {"SetImposto", {Delta{}}},
      {"GetNada", {}},
  };
  RemoteDataModule module(db());
  for (const auto& [method, args] : cases) {
    SCOPED_TRACE(method);
    // The empty result is how the module declines to stream. The dispatcher must then still give
    // the complete answer of the packet path, which the comparison below checks.
    EXPECT_FALSE(module.fetchReplyFrame(41, method, args).has_value());
    const auto [sent, packetPath] = bothFrames(method, args);
    EXPECT_EQ(sent, packetPath);
  }
}

TEST_P(FetchStreamTest, AValueFailingAfterTheFirstRowsGivesTheErrorReplyOfThePacketPath) {
  // A date no date parser reads (SQLite keeps any text), or a float without a wire form
  // (PostgreSQL stores NaN), in the third tax of the list.
  const std::string third =
      db().query("SELECT CDIMPOSTO FROM IMPOSTO ORDER BY CDIMPOSTO").rows.at(2).at(0).string();
  if (kind() == sql::DatabaseKind::SQLite) {
    db().execute("UPDATE IMPOSTO SET DTINIREFSEMPER = 'ontem' WHERE CDIMPOSTO = :P_K",
                 {{"P_K", third}});
  } else {
    db().execute("UPDATE IMPOSTO SET VRMINIMP = CAST('NaN' AS DOUBLE PRECISION) WHERE CDIMPOSTO = :P_K",
                 {{"P_K", third}});
  }
  RemoteDataModule module(db());
  // The call itself is valid, so only the stored value can cause the empty result. Rows already
  // written before the failure must not reach the client as part of a frame.
  EXPECT_FALSE(module.fetchReplyFrame(41, "GetImposto", {}).has_value());
  const auto [sent, packetPath] = bothFrames("GetImposto", {});
  EXPECT_EQ(sent, packetPath);
  // decodeReply reads the body alone, so the header is skipped. The view points into sent, which
  // lives to the end of the test.
  const rpc::Reply reply = rpc::decodeReply(std::string_view(sent).substr(rpc::kFrameHeaderSize));
  EXPECT_EQ(reply.id, 41);
  EXPECT_FALSE(reply.result.ok());
  // The two failures are worded differently: the date error quotes the stored text, while the
  // error for NaN names the field.
  EXPECT_NE(reply.result.error().find(kind() == sql::DatabaseKind::SQLite ? "ontem" : "VRMINIMP"),
            std::string::npos)
      << reply.result.error();
}

// A layout of one field over one stored value: both paths give the same frame or the same error.
class StoredValueTest : public ger::test::DatabaseTest {};

// Turns an exception into a comparable text. Catching by reference keeps the dynamic type, so two
// paths that throw the same message from different classes still compare as different.
std::string outcome(const std::function<std::string()>& encode) {
  try {
    return encode();
  } catch (const std::exception& e) {
    return std::string(typeid(e).name()) + ": " + e.what();
  }
}

TEST_P(StoredValueTest, EveryStoredValueInEveryFieldTypeGivesTheSameFrameOrError) {
  const bool sqlite = kind() == sql::DatabaseKind::SQLite;
  const sql::Dialect& d = db().dialect();
  // Each case inserts one row that fills K and a single value column, and the remaining columns
  // stay null.
  db().execute("CREATE TABLE ODD (K " + d.columnType(FieldType::String, 4) + ", T " +
               d.columnType(FieldType::String, 200000) + ", N " +
               d.columnType(FieldType::Integer, 0) + ", F " + d.columnType(FieldType::Float, 0) +
               ", D " + d.columnType(FieldType::DateTime, 0) + ")");
  enum class Where { Both, SQLite, PostgreSQL };
  struct Case {
    const char* name;
    const char* column;  // or an expression over the columns
    Variant stored;
    Where where;
    // Checked only when a plain column is read as its own type. For other combinations the test
    // asks only that both paths agree.
    bool okInItsOwnType;
  };
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
  // would change it. The explicit length 3 keeps the zero byte inside the text.
  const Case cases[] = {
      {"null", "T", Variant(), Where::Both, true},
      {"text", "T", Variant("Ação \"x\"\n"), Where::Both, true},
      {"blank", "T", Variant("   "), Where::Both, true},
      {"very long", "T", Variant(std::string(100000, 'y')), Where::Both, true},
      {"number in a text column", "T", Variant(std::int64_t{12}), Where::Both, true},
      {"date text in a text column", "T", Variant("2024-01-31"), Where::Both, true},
      {"text that is not UTF-8", "T", Variant(std::string("\xE7\xE3o")), Where::SQLite, false},
      {"text with U+0000", "T", Variant(std::string("A\0B", 3)), Where::SQLite, false},
      {"integer", "N", Variant(std::int64_t{9007199254740993}), Where::Both, true},
      {"float in an integer column", "N", Variant(2.5), Where::SQLite, true},
      {"text in an integer column", "N", Variant("abc"), Where::SQLite, true},
      {"integer in a float column", "F", Variant(std::int64_t{5}), Where::Both, true},
      {"float", "F", Variant(0.1), Where::Both, true},
      {"not a number", "F", Variant("NaN"), Where::PostgreSQL, false},
      {"infinite", "F", Variant("-Infinity"), Where::PostgreSQL, false},
      {"date text", "D", Variant("2024-01-31 12:30:15"), Where::Both, true},
      {"date number", "D", Variant(45292.5), Where::SQLite, true},
      {"invalid date", "D", Variant("ontem"), Where::SQLite, false},
      {"integer expression", "N * 2", Variant(std::int64_t{21}), Where::Both, true},
      {"text expression", "T || '!'", Variant("ab"), Where::Both, true},
  };
  // In the order of the columns T, N, F, D.
  const FieldType types[] = {FieldType::String, FieldType::Integer, FieldType::Float,
                             FieldType::DateTime};
  int key = 0;
  for (const Case& c : cases) {
    if ((c.where == Where::SQLite && !sqlite) || (c.where == Where::PostgreSQL && sqlite)) continue;
    SCOPED_TRACE(c.name);
    const std::string k = std::to_string(key++);
    // The first letter names the column to fill: "N * 2" stores 21 in N, and the expression itself
    // is used only in the SELECT.
    const std::string column = std::string(c.column).substr(0, 1);
    db().execute("INSERT INTO ODD (K, " + column + ") VALUES (:P_K, :P_V)",
                 {{"P_K", k}, {"P_V", c.stored}});
    // The position in "TNFD" indexes types: "N" is found at 1, which gives FieldType::Integer.
    // Both orders must change together.
    const FieldType ownType = types[std::string("TNFD").find(column)];
    for (FieldType type : types) {
      SCOPED_TRACE(FieldTypeName(type));
      const PacketLayout layout{{{"V", type, type == FieldType::String ? 200000 : 0}}, {}, "ODD", {}};
      // The alias V gives plain columns and expressions alike the field name that the layout
      // declares.
      const std::string select = "SELECT " + std::string(c.column) + " AS V FROM ODD WHERE K = :P_K";
      const PacketFetch fetch{select, {{"P_K", k}}, layout};
      const std::string packetPath = outcome([&] {
        return rpc::encodeReplyFrame({7, rpc::MethodResult::packet(queryPacket(db(), fetch))});
      });
      EXPECT_EQ(outcome([&] { return queryPacketReplyFrame(db(), fetch, 7); }), packetPath);
      // For an expression, column is "N" while c.column is "N * 2", so the expected success is not
      // checked there.
      if (type == ownType && column == c.column) {
        // An exception text does not contain this JSON member, so it counts as not ok. The printed
        // part is cut to 200 bytes because one case stores 100000 characters.
        const bool ok = packetPath.find(R"("ok":true)") != std::string::npos;
        EXPECT_EQ(ok, c.okInItsOwnType) << packetPath.substr(0, 200);
      }
    }
  }
}

INSTANTIATE_DATABASE_TEST(FetchStreamTest);
INSTANTIATE_DATABASE_TEST(StoredValueTest);

}  // namespace
}  // namespace ger::server::test
