#pragma once
// The history of changes of one save: every inserted, changed or deleted record, with who made
// the save and when, written into HISTORICO inside the save's own transaction, so that a change
// and its history are committed (or lost) together.

#include <string>
#include <utility>
#include <vector>

#include "base/variant.h"
#include "sql/connection.h"
#include "sql/schema.h"

namespace ger::server {

// The stored columns of one record, by name, in table order where known.
using ColumnValues = std::vector<std::pair<std::string, Variant>>;

// The longest user name a request may carry (the size of NMUSUARIO).
inline constexpr std::size_t kMaxUserName = 40;

class ChangeHistory {
 public:
  ChangeHistory(sql::Connection& db, std::string user);

  // The three kinds of change, each one record of `table` belonging to `tax`. A change whose
  // values are all equal is not recorded.
  void inserted(const sql::TableDef& table, const Variant& tax, const ColumnValues& after);
  void changed(const sql::TableDef& table, const Variant& tax, const ColumnValues& before,
               const ColumnValues& after);
  void deleted(const sql::TableDef& table, const Variant& tax, const ColumnValues& before);

  // Writes the recorded changes; called last before the save commits, so that the lock that
  // orders the history's keys is the last one the save takes.
  void write();

 private:
  struct Entry {
    std::string table;
    std::string tax;
    std::string key;
    char operation;
    std::string changes;  // JSON: column -> [old, new]
  };

  void add(const sql::TableDef& table, const Variant& tax, char operation,
           const ColumnValues& before, const ColumnValues& after);

  sql::Connection& m_db;
  std::string m_user;
  std::vector<Entry> m_entries;
};

// The rows of `table` that `where` selects, with the key columns and `columns` (every column
// when empty), converted to the column types: what a change by a plain statement is about to
// alter, for its history.
std::vector<ColumnValues> storedRecords(sql::Connection& db, const sql::TableDef& table,
                                        std::vector<std::string> columns, const std::string& where,
                                        const sql::Params& params);

// "A=1;B=x": the key of a record as HISTORICO keeps it.
std::string historyKey(const sql::TableDef& table, const ColumnValues& values);

}  // namespace ger::server
