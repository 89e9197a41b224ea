#pragma once
// The export of the whole register as one JSON document:
//   {"format":"impostos-export","version":1,"exported":"YYYY-MM-DDTHH:MM:SS",
//    "tables":{"IMPOSTO":PACKET,...},"references":{"ENCARGO":PACKET,...}}
// Each PACKET is a table in the wire form of a data packet (rpc/packet_codec.h), its rows
// sorted by key. The register's own tables go under "tables", the tables it refers to under
// "references".

#include <string>
#include <vector>

#include "base/data_packet.h"
#include "base/date_time.h"
#include "sql/connection.h"

namespace ger::tools {

inline constexpr const char* kExportFormat = "impostos-export";
inline constexpr int kExportVersion = 1;

// The tables of the register's own data, in export order (HISTORICO last, exported only).
const std::vector<std::string>& registerTables();
// The tables the register refers to, in export order.
const std::vector<std::string>& referenceTables();

// Every row of a schema table, sorted by its key columns and then by the others (a table
// without a key still comes out in one order): texts by their bytes, never by the database's
// collation, so both kinds of database give the same order.
DataPacket readSortedTable(sql::Connection& connection, const std::string& table);

// The document of the whole register, stamped with `exported` (UTC).
std::string exportRegister(sql::Connection& connection, TDateTime exported);

}  // namespace ger::tools
