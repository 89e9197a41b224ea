// ger-db: creates the register's schema in a database and, on request, loads the demonstration
// data into it; or prints a tax's history of changes; or checks the stored tax rules.
//   ger-db --db sqlite:PATH | --db postgresql://USER@HOST:PORT/DB [--demo]
//   ger-db --db URL --history CODE   the tax's changes, newest first, one a line
//   ger-db --db URL --check   one finding a line, errors first; exit status 1 on any error,
//                             2 when the check could not run (no database, no schema)
//   ger-db --db URL --export FILE.json   the whole register as one JSON document
//   ger-db --db URL --import FILE.json [--dry-run] [--replace] [--with-references]
//                             one problem a line; exit status 0 only when imported (or, with
//                             --dry-run, importable)
// The readings (history, check, export) open an existing register only, and exit with status 2
// when the database holds none.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <iostream>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/exceptions.h"
#include "sql/check/consistency_check.h"
#include "sql/connection.h"
#include "sql/demo/demo_data.h"
#include "sql/history_query.h"
#include "sql/schema.h"
#include "sql/tools/existing_register.h"
#include "sql/tools/register_export.h"
#include "sql/tools/register_import.h"

namespace {

int usage() {
  std::cerr << "uso: ger-db --db sqlite:CAMINHO | --db postgresql://USUARIO@SERVIDOR:PORTA/BANCO"
               " [--demo | --history CÓDIGO | --check | --export ARQUIVO.json |"
               " --import ARQUIVO.json [--dry-run] [--replace] [--with-references]]\n";
  return 2;
}

// One change a line, tab-separated: date (local time), user, table, operation, key, changes.
void printHistory(ger::sql::Connection& connection, const std::string& tax) {
  const ger::sql::ResultSet rows =
      connection.query(ger::sql::historySelect(), ger::sql::historyParams(tax));
  for (const Row& row : rows.rows) {
    const std::string when = row[1].isNull() ? std::string() : UtcToLocalText(row[1].dateTime());
    std::cout << when << '\t' << row[2].toString() << '\t' << row[3].toString() << '\t'
              << row[6].toString() << '\t' << row[5].toString() << '\t' << row[7].toString()
              << '\n';
  }
}

// Prints every finding of the consistency check; 1 when any is an error.
int printConsistency(ger::sql::Connection& connection) {
  const ger::check::Findings findings = ger::check::checkConsistency(connection);
  for (const ger::check::Finding& finding : findings)
    std::cout << ger::check::findingLine(finding) << '\n';
  return ger::check::hasErrors(findings) ? 1 : 0;
}

// Writes the export document to `path`; EInvalidOperation when the file cannot be written.
void writeExport(ger::sql::Connection& connection, const std::string& path) {
  const std::string document = ger::tools::exportRegister(connection, NowUtc());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << document;
  file.close();
  if (!file) throw EInvalidOperation("Não foi possível gravar o arquivo " + path);
}

// Imports the document of `path`, creating the schema where missing; 0 when imported (or
// importable), 1 with the problems listed.
int runImport(ger::sql::Connection& connection, const std::string& path,
              const ger::tools::ImportOptions& options) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EInvalidOperation("Não foi possível ler o arquivo " + path);
  const std::string document((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ger::sql::createSchema(connection);
  const ger::tools::ImportResult result = ger::tools::importRegister(connection, document, options);
  for (const std::string& problem : result.problems) std::cout << problem << '\n';
  if (!result.problems.empty()) {
    std::cout << "nada foi importado: " << result.problems.size() << " problema(s)\n";
    return 1;
  }
  std::cout << (options.dryRun ? "importação possível (nada gravado): " : "importado: ")
            << result.added << " imposto(s) novo(s), " << result.replaced
            << " substituído(s)\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string url;
  bool demo = false;
  bool check = false;
  std::optional<std::string> history;
  std::optional<std::string> exportFile;
  std::optional<std::string> importFile;
  ger::tools::ImportOptions importOptions;
  // The history names who imported: the login of the command's user.
  const char* login = std::getenv("USER");
  importOptions.user = login && *login ? login : "ger-db";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) {
      url = argv[++i];
    } else if (std::strcmp(argv[i], "--demo") == 0) {
      demo = true;
    } else if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--history") == 0 && i + 1 < argc) {
      history = argv[++i];
    } else if (std::strcmp(argv[i], "--export") == 0 && i + 1 < argc) {
      exportFile = argv[++i];
    } else if (std::strcmp(argv[i], "--import") == 0 && i + 1 < argc) {
      importFile = argv[++i];
    } else if (std::strcmp(argv[i], "--dry-run") == 0) {
      importOptions.dryRun = true;
    } else if (std::strcmp(argv[i], "--replace") == 0) {
      importOptions.replace = true;
    } else if (std::strcmp(argv[i], "--with-references") == 0) {
      importOptions.withReferences = true;
    } else {
      return usage();
    }
  }
  // One mode at a time: set-up (with or without the demo data), the history, the check or the
  // export.
  const bool reading = check || history || exportFile;
  const bool importFlags =
      importOptions.dryRun || importOptions.replace || importOptions.withReferences;
  if (url.empty() || (importFlags && !importFile) ||
      int(demo) + int(check) + int(history.has_value()) + int(exportFile.has_value()) +
              int(importFile.has_value()) > 1)
    return usage();
  try {
    if (reading) {
      auto connection = ger::tools::openExistingRegister(url);
      if (check) return printConsistency(*connection);
      if (history) printHistory(*connection, *history);
      if (exportFile) writeExport(*connection, *exportFile);
      return 0;
    }
    auto connection = ger::sql::openDatabase(url);
    if (importFile) return runImport(*connection, *importFile, importOptions);
    const auto created = ger::sql::createSchema(*connection);
    if (created.empty()) {
      std::cout << "esquema já existente; nenhuma tabela criada\n";
    } else {
      std::cout << "tabelas criadas:";
      for (const std::string& table : created) std::cout << ' ' << table;
      std::cout << '\n';
    }
    if (demo) {
      if (ger::sql::loadDemoData(*connection))
        std::cout << "dados de demonstração carregados\n";
      else
        std::cout << "o banco já contém dados; dados de demonstração não carregados\n";
    }
    return 0;
  } catch (const Exception& e) {
    // The URL is not echoed: a PostgreSQL URL may carry a password.
    std::cerr << "ger-db: " << e.what() << '\n';
    // A reading that could not run must not read as a register with errors.
    return reading ? 2 : 1;
  }
}
