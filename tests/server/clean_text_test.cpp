// Texts that are not clean (bytes that are not UTF-8, the character U+0000) on the wire, over
// both databases: refused in every argument and every delta value before any SQL runs, with a
// message that is clean itself; stored ones are reported with their table and key.

#include <gtest/gtest.h>

#include "rpc/message_codec.h"
#include "rpc/utf8.h"
#include "server/remote_data_module.h"
#include "server/server_fixture.h"
#include "sql/connection.h"

namespace ger::server::test {
namespace {

// Adds nothing to the fixture, but gives these tests a suite name of their own to instantiate.
class CleanTextTest : public ServerTest {};

// Stands for a value in an encoded request, to be replaced by JSON escapes the encoder never
// writes.
const char* const kMark = "@@valor@@";

// Encodes the request with the mark in it, then swaps the first mark for the escapes, which land
// inside the JSON quotes. The request must therefore hold the mark exactly once.
std::string withEscapes(const rpc::Request& request, const std::string& escapes) {
  std::string json = rpc::encodeRequest(request);
  const std::size_t at = json.find(kMark);
  EXPECT_NE(at, std::string::npos);
  // Calling replace with npos would throw; this way a missing mark is reported as a failed
  // expectation.
  if (at != std::string::npos) json.replace(at, std::string(kMark).size(), escapes);
  return json;
}

TEST_P(CleanTextTest, TextsThatAreNotCleanAreRefusedBeforeAnySqlRuns) {
  startServer();
  const DataPacket taxes = fetch("GetImposto");
  const Row& ipi = rowWhere(taxes, "CDIMPOSTO", "03");
  Delta oldValue = updateDelta(taxes, ipi, {{"SGIMPOSTO", "IPI-2"}});
  // Puts the mark in the original row instead of the new values, since a delta carries both and
  // both must be checked.
  oldValue.changes[0].oldRow[static_cast<std::size_t>(taxes.fieldIndex("NMIMPOSTO"))] = Variant(kMark);
  struct Case {
    const char* name;
    rpc::Request request;
    const char* escapes;
    // The id that the reply is expected to carry. The last case expects none, although its request
    // has id 7: there the refusal concerns the message as a whole and names no argument.
    std::optional<std::int64_t> id;
    const char* message;
  };
  const Case cases[] = {
      {"surrogate without its pair in a saved name",
       request(1, "SetImposto", {updateDelta(taxes, ipi, {{"NMIMPOSTO", kMark}})}), "IPI\\udc00", 1,
       "O valor do campo NMIMPOSTO não é um texto UTF-8 válido."},
      {"U+0000 in a saved name", request(2, "SetImposto", {updateDelta(taxes, ipi, {{"NMIMPOSTO", kMark}})}),
       "A\\u0000B", 2, "O valor do campo NMIMPOSTO contém o caractere nulo (U+0000), que não é aceito."},
      {"U+0000 in the code of a new tax",
       request(3, "SetImposto", {insertDelta(taxes, makeRow(taxes, {{"CDIMPOSTO", kMark}, {"NMIMPOSTO", "x"}}))}),
       "5\\u0000", 3, "O valor do campo CDIMPOSTO contém o caractere nulo (U+0000), que não é aceito."},
      {"U+0000 in an original value", request(4, "SetImposto", {oldValue}), "IPI\\u0000", 4,
       "O valor do campo NMIMPOSTO contém o caractere nulo (U+0000), que não é aceito."},
      {"U+0000 in an argument", request(5, "GetImposApur", {std::string(kMark)}), "01\\u0000 qualquer", 5,
       "O valor do argumento 1 contém o caractere nulo (U+0000), que não é aceito."},
      {"surrogate without its pair in an argument", request(6, "GetPessJuridica", {std::string(kMark)}),
       "0\\uDFFF", 6, "O valor do argumento 1 não é um texto UTF-8 válido."},
      {"surrogates in reverse order", request(7, "GetPessJuridica", {std::string(kMark)}), "\\udc00\\ud800",
       std::nullopt, "Um texto da mensagem não é UTF-8 válido"},
  };
  // Taken once, before the first case, so a change made by any refused request shows up in the
  // comparison after it.
  const auto before = snapshot();
  RawConnection connection(port());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = refusalOf(connection, withEscapes(c.request, c.escapes), c.id);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The message must not repeat the faulty text, or the reply would carry the same fault.
    EXPECT_EQ(rpc::textFault(error), rpc::TextFault::None);
    EXPECT_EQ(snapshot(), before);
  }
}

// Such texts can only have been stored before they were refused, and only where the database
// holds them (PostgreSQL holds neither).
TEST_P(CleanTextTest, StoredTextsThatAreNotCleanAreReportedWithTheirTableAndKey) {
  if (kind() == sql::DatabaseKind::PostgreSQL) GTEST_SKIP() << "PostgreSQL cannot hold such texts";
  startServer();
  struct Case {
    const char* name;
    // Stores the value through the parameter P_V, directly in the database, since the server would
    // refuse it in a save.
    const char* set;
    Variant value;
    const char* undo;
    std::string method;
    std::vector<rpc::Argument> args;
    std::string message;
  };
  // ED B0 80 is how U+DC00 would be written in UTF-8, which allows no surrogates, and FF occurs in
  // no UTF-8 text; the message shows it as \xFF. The account gets its length, 6, because a C
  // string would end at the null, and its literal is split because \001 would be read as one octal
  // escape.
  const Case cases[] = {
      {"bytes of a surrogate in a name", "UPDATE IMPOSTO SET NMIMPOSTO = :P_V WHERE CDIMPOSTO = '03'",
       Variant(std::string("IPI\xED\xB0\x80")), "UPDATE IMPOSTO SET NMIMPOSTO = 'IPI' WHERE CDIMPOSTO = '03'",
       "GetImposto", {},
       "O valor do campo NMIMPOSTO de IMPOSTO (CDIMPOSTO \"03\") não é um texto UTF-8 válido. "
       "Corrija esse registro no banco de dados."},
      {"a key that is not UTF-8", "INSERT INTO IMPOSTO (CDIMPOSTO, NMIMPOSTO) VALUES (:P_V, 'x')",
       Variant(std::string("9\xFF")), "DELETE FROM IMPOSTO WHERE NMIMPOSTO = 'x'", "GetImposto", {},
       "O valor do campo CDIMPOSTO de IMPOSTO (CDIMPOSTO \"9\\xFF\") não é um texto UTF-8 válido."},
      {"U+0000 in an account",
       "UPDATE CCTBIMPFORN SET CDCCTBATIVIF = :P_V WHERE CDIMPOSTO = '01' AND IDTPIJURIMPO = 'I'",
       Variant(std::string("113\0" "01", 6)),
       "UPDATE CCTBIMPFORN SET CDCCTBATIVIF = NULL WHERE CDIMPOSTO = '01' AND IDTPIJURIMPO = 'I'",
       "GetPessInsJur", {std::string("01")},
       "O valor do campo CDCCTBATIVIF de CCTBIMPFORN (CDIMPOSTO \"01\", IDTPIJURIMPO \"I\") contém o "
       "caractere nulo (U+0000), que não é aceito."},
  };
  // The local name hides the fixture's method, so the call needs this->.
  auto client = this->client();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db().execute(c.set, {{"P_V", c.value}});
    const rpc::MethodResult result = client->call(RemoteDataModule::kServerName, c.method, c.args);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find(c.message), std::string::npos) << result.error();
    // Undone before the next case, because two of them read the same list and would otherwise meet
    // the earlier fault.
    db().execute(c.undo);
    // The same call now succeeds, which shows that the stored value alone caused the refusal and
    // that the client can still be used.
    EXPECT_TRUE(client->call(RemoteDataModule::kServerName, c.method, c.args).ok());
  }
}

INSTANTIATE_DATABASE_TEST(CleanTextTest);

}  // namespace
}  // namespace ger::server::test
