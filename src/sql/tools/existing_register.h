#pragma once
// Opening a database that must already hold the register: the readings of ger-db (export,
// history, check) never create a file or a table, so a mistyped path or URL is an error and not
// an empty register.

#include <memory>
#include <string>

#include "base/exceptions.h"
#include "sql/connection.h"

namespace ger::tools {

// The database holds no register: the SQLite file is missing or a schema table is.
class ENoRegister : public Exception {
 public:
  using Exception::Exception;
};

// A connection to the register at `url`. ENoRegister when the SQLite file does not exist (it is
// not created) or any table of the schema is missing; EDatabaseError when it cannot be opened.
std::unique_ptr<sql::Connection> openExistingRegister(const std::string& url);

}  // namespace ger::tools
