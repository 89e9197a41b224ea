// ger-db: creates the register's schema in a database and, on request, loads the demonstration
// data into it.
//   ger-db --db sqlite:PATH | --db postgresql://USER@HOST:PORT/DB [--demo]

#include <cstring>
#include <iostream>
#include <string>

#include "base/exceptions.h"
#include "sql/connection.h"
#include "sql/demo/demo_data.h"
#include "sql/schema.h"

namespace {

int usage() {
  std::cerr << "uso: ger-db --db sqlite:CAMINHO | --db postgresql://USUARIO@SERVIDOR:PORTA/BANCO"
               " [--demo]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string url;
  bool demo = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) {
      url = argv[++i];
    } else if (std::strcmp(argv[i], "--demo") == 0) {
      demo = true;
    } else {
      return usage();
    }
  }
  if (url.empty()) return usage();
  try {
    auto connection = ger::sql::openDatabase(url);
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
    return 1;
  }
}
