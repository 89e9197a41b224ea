#pragma once
// The import of a register document (register_export.h) into a database. Every row is checked
// with the rules of the server's saves and of the consistency check, against the database as
// the import would leave it; every problem is listed, and nothing changes unless there is none.
// The whole document is written in one transaction, with the history of each row as any save
// records it. HISTORICO in the document is never imported.

#include <string>
#include <string_view>
#include <vector>

#include "sql/connection.h"

namespace ger::tools {

struct ImportOptions {
  bool dryRun = false;          // check only; nothing is written
  bool replace = false;         // a tax that exists is replaced with all its lists
  bool withReferences = false;  // the document's reference rows are added where missing first
  std::string user;             // the name the history records
};

struct ImportResult {
  // One line each: "TABELA linha N, campo F: mensagem", "TABELA linha N: mensagem", or a line
  // without a place for a problem of the whole document.
  std::vector<std::string> problems;
  int added = 0;     // taxes new to the database
  int replaced = 0;  // taxes that existed
  bool written = false;
};

ImportResult importRegister(sql::Connection& db, std::string_view document,
                            const ImportOptions& options);

}  // namespace ger::tools
