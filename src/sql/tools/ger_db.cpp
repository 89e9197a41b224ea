// ger-db: creates the register's schema in a database and, on request, loads the demonstration
// data into it; or prints a tax's history of changes; or checks the stored tax rules.
//   ger-db --db sqlite:PATH | --db postgresql://USER@HOST:PORT/DB [--demo]
//   ger-db --db URL --history CODE   the tax's changes, newest first, one a line
//   ger-db --db URL --check   one finding a line, errors first; exit status 1 on any error,
//                             2 when the check could not run (no database, no schema)

#include <cstring>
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

namespace {

int usage() {
  std::cerr << "uso: ger-db --db sqlite:CAMINHO | --db postgresql://USUARIO@SERVIDOR:PORTA/BANCO"
               " [--demo | --history CÓDIGO | --check]\n";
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

}  // namespace

int main(int argc, char** argv) {
  std::string url;
  bool demo = false;
  bool check = false;
  std::optional<std::string> history;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) {
      url = argv[++i];
    } else if (std::strcmp(argv[i], "--demo") == 0) {
      demo = true;
    } else if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--history") == 0 && i + 1 < argc) {
      history = argv[++i];
    } else {
      return usage();
    }
  }
  // One mode at a time: set-up (with or without the demo data), the history or the check.
  if (url.empty() || int(demo) + int(check) + int(history.has_value()) > 1) return usage();
  try {
    auto connection = ger::sql::openDatabase(url);
    if (check) return printConsistency(*connection);
    if (history) {
      printHistory(*connection, *history);
      return 0;
    }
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
    return check || history ? 2 : 1;
  }
}
