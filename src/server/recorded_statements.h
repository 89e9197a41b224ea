#pragma once
// Updates and deletes by plain statements that record in the history each row they alter:
// the rows are read (and locked) first, then changed, then recorded.

#include <string>

#include "server/change_history.h"

namespace ger::server {

// UPDATE table SET the columns of `values` WHERE `where`; the number of rows updated.
std::int64_t updateRecorded(sql::Connection& db, ChangeHistory& history, const sql::TableDef& table,
                            const ColumnValues& values, const std::string& where,
                            const sql::Params& params);
// DELETE FROM table WHERE `where`; the number of rows deleted.
std::int64_t deleteRecorded(sql::Connection& db, ChangeHistory& history, const sql::TableDef& table,
                            const std::string& where, const sql::Params& params);

}  // namespace ger::server
