// The export document of the register, and the readings of ger-db on a database that holds no
// register.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/date_time.h"
#include "sql/demo/demo_data.h"
#include "sql/schema.h"
#include "sql/tools/register_export.h"
#include "support/database_test.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

namespace ger::tools {
namespace {

const TDateTime kStamp = IsoToDateTime("2026-03-04T05:06:07");

std::unique_ptr<test::TestDatabase> demoDatabase(sql::DatabaseKind kind) {
  auto database = std::make_unique<test::TestDatabase>(kind);
  auto connection = database->connect();
  sql::createSchema(*connection);
  sql::loadDemoData(*connection);
  return database;
}

void insertTax(sql::Connection& connection, const std::string& code) {
  connection.execute("INSERT INTO IMPOSTO (CDIMPOSTO, NMIMPOSTO) VALUES (:C, :N)",
                     {{"C", code}, {"N", "Imposto " + code}});
}

class RegisterExportTest : public test::DatabaseTest {};

// The document names its format and version, and holds every table in its place.
TEST_P(RegisterExportTest, DocumentHoldsEveryTableInItsPlace) {
  sql::createSchema(db());
  sql::loadDemoData(db());
  const std::string document = exportRegister(db(), kStamp);
  EXPECT_EQ(document.rfind("{\"format\":\"impostos-export\",\"version\":1,"
                           "\"exported\":\"2026-03-04T05:06:07\",\"tables\":{\"IMPOSTO\":"
                           "{\"fields\":[{\"name\":\"CDIMPOSTO\",\"type\":\"string\",\"size\":2}",
                           0),
            0u)
      << document.substr(0, 300);
  const std::size_t references = document.find(",\"references\":{\"ENCARGO\":");
  ASSERT_NE(references, std::string::npos);
  for (const std::string& table : registerTables()) {
    const std::size_t at = document.find("\"" + table + "\":{\"fields\"");
    EXPECT_LT(at, references) << table;
  }
  for (const std::string& table : referenceTables()) {
    const std::size_t at = document.find("\"" + table + "\":{\"fields\"");
    EXPECT_NE(at, std::string::npos) << table;
    EXPECT_GT(at, references) << table;
  }
}

// Rows come in the byte order of their keys whatever the database's collation: capitals before
// small letters, digits before both.
TEST_P(RegisterExportTest, RowsSortedByKeyBytes) {
  sql::createSchema(db());
  for (const char* code : {"a1", "Z1", "01", "b0", "B9"}) insertTax(db(), code);
  const DataPacket packet = readSortedTable(db(), "IMPOSTO");
  std::vector<std::string> codes;
  for (const Row& row : packet.rows) codes.push_back(row[0].string());
  EXPECT_EQ(codes, (std::vector<std::string>{"01", "B9", "Z1", "a1", "b0"}));
}

INSTANTIATE_DATABASE_TEST(RegisterExportTest);

// The same register exports to the same text from either kind of database.
TEST(RegisterExportBothKinds, SameDocumentFromSqliteAndPostgres) {
  if (!test::postgresTestUrl()) GTEST_SKIP() << "sem servidor PostgreSQL de teste";
  const auto sqlite = demoDatabase(sql::DatabaseKind::SQLite);
  const auto postgres = demoDatabase(sql::DatabaseKind::PostgreSQL);
  for (const auto* database : {sqlite.get(), postgres.get()})
    for (const char* code : {"a1", "Z1", "b0", "B9"}) insertTax(*database->connect(), code);
  EXPECT_EQ(exportRegister(*sqlite->connect(), kStamp),
            exportRegister(*postgres->connect(), kStamp));
}

int runGerDb(const std::string& arguments) {
  const std::string command = std::string(GER_DB) + " " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A reading of a database without the register exits with 2 and creates nothing: a mistyped
// path never exports an empty register.
TEST(GerDbReadings, NoRegisterExitsWithTwoAndCreatesNothing) {
  const test::TempDir dir;
  const std::filesystem::path missing = dir.path() / "nao_existe.db";
  const std::filesystem::path out = dir.path() / "export.json";
  const std::filesystem::path empty = dir.path() / "vazio.db";
  std::ofstream(empty).close();
  for (const auto& db : {missing, empty}) {
    const std::string url = "--db 'sqlite:" + db.string() + "'";
    EXPECT_EQ(runGerDb(url + " --export '" + out.string() + "'"), 2) << db;
    EXPECT_EQ(runGerDb(url + " --history 01"), 2) << db;
    EXPECT_EQ(runGerDb(url + " --check"), 2) << db;
    EXPECT_FALSE(std::filesystem::exists(out)) << db;
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// The command writes the same document as the library, apart from the time of the export.
TEST(GerDbReadings, ExportWritesTheDocument) {
  const auto database = demoDatabase(sql::DatabaseKind::SQLite);
  const test::TempDir dir;
  const std::filesystem::path out = dir.path() / "export.json";
  ASSERT_EQ(runGerDb("--db '" + database->url() + "' --export '" + out.string() + "'"), 0);
  std::ostringstream written;
  written << std::ifstream(out, std::ios::binary).rdbuf();
  const std::string expected = exportRegister(*database->connect(), kStamp);
  const std::size_t stamp = expected.find("2026-03-04T05:06:07");
  ASSERT_NE(stamp, std::string::npos);
  ASSERT_EQ(written.str().size(), expected.size());
  EXPECT_EQ(written.str().substr(0, stamp), expected.substr(0, stamp));
  EXPECT_EQ(written.str().substr(stamp + 19), expected.substr(stamp + 19));
}

// The import tells by its exit status whether the file was (or would be) imported, and lists
// the problems one a line.
TEST(GerDbImport, ExitsWithZeroOnlyWhenImportable) {
  const auto source = demoDatabase(sql::DatabaseKind::SQLite);
  const test::TempDir dir;
  const std::string file = (dir.path() / "cadastro.json").string();
  const std::string target = "--db 'sqlite:" + (dir.path() / "destino.db").string() + "'";
  std::ofstream(file, std::ios::binary) << exportRegister(*source->connect(), kStamp);
  const auto taxes = [&] {
    const auto connection = sql::openDatabase("sqlite:" + (dir.path() / "destino.db").string());
    return connection->query("SELECT COUNT(*) FROM IMPOSTO").rows.at(0).at(0).toInt();
  };
  EXPECT_EQ(runGerDb(target + " --import '" + file + "' --with-references --dry-run"), 0);
  EXPECT_EQ(taxes(), 0);
  EXPECT_EQ(runGerDb(target + " --import '" + file + "' --with-references"), 0);
  const std::int64_t imported = taxes();
  EXPECT_GT(imported, 0);
  EXPECT_EQ(runGerDb(target + " --import '" + file + "'"), 1);
  EXPECT_EQ(runGerDb(target + " --import '" + file + "' --replace"), 0);
  EXPECT_EQ(taxes(), imported);
  EXPECT_EQ(runGerDb(target + " --replace"), 2);  // an import option without --import
}

}  // namespace
}  // namespace ger::tools
