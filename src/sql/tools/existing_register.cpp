/*
 * Opens a register for reading after two checks: a SQLite file must be there before the driver is
 * asked for it, since the driver creates a missing one, and every table of the schema must exist
 * in the opened database.
 */
#include "sql/tools/existing_register.h"

#include <filesystem>

#include "sql/schema.h"

namespace ger::tools {

namespace {

constexpr const char* kSqlitePrefix = "sqlite:";

}  // namespace

std::unique_ptr<sql::Connection> openExistingRegister(const std::string& url) {
  if (url.rfind(kSqlitePrefix, 0) == 0) {
    const std::filesystem::path path = url.substr(std::string(kSqlitePrefix).size());
    // Passing an error_code makes a path that cannot be examined count as no regular file instead
    // of throwing a filesystem error.
    std::error_code error;
    if (!path.empty() && !std::filesystem::is_regular_file(path, error))
      throw ENoRegister("O arquivo " + path.string() +
                        " não existe; confira o caminho ou crie o cadastro com ger-db --db URL");
  }
  auto connection = sql::openDatabase(url);
  for (const sql::TableDef& table : sql::schema()) {
    if (!connection->tableExists(table.name))
      throw ENoRegister("O banco não tem a tabela " + table.name +
                        " do cadastro; crie o esquema com ger-db --db URL");
  }
  return connection;
}

}  // namespace ger::tools
