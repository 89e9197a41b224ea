/*
 * Builds the export document by joining text around packets encoded by rpc::encodePacket.
 * exportRegister writes the header and hands each of the two table lists to appendTables, which
 * reads its tables through readSortedTable. The row order is made in memory by compareValues, so
 * the SELECT carries no ORDER BY.
 */
#include "sql/tools/register_export.h"

#include <algorithm>
#include <compare>

#include "base/exceptions.h"
#include "rpc/packet_codec.h"
#include "sql/schema.h"

namespace ger::tools {

namespace {

// Null first; texts by their bytes; numbers and date-times by value.
std::strong_ordering compareValues(const Variant& a, const Variant& b) {
  // The operands are swapped: when only a is null this is false <=> true, which is less, so the
  // null goes first; two nulls are equal.
  if (a.isNull() || b.isNull()) return b.isNull() <=> a.isNull();
  if (a.type() == VarType::String && b.type() == VarType::String)
    return a.string().compare(b.string()) <=> 0;
  const double x = a.type() == VarType::DateTime ? a.dateTime().Value : a.toDouble();
  const double y = b.type() == VarType::DateTime ? b.dateTime().Value : b.toDouble();
  return x < y ? std::strong_ordering::less
               : (y < x ? std::strong_ordering::greater : std::strong_ordering::equal);
}

// The column positions a table's rows are ordered by: the key columns, then the others.
std::vector<std::size_t> sortColumns(const sql::TableDef& table) {
  // With columns A, B, C and the key C, A the result is 2, 0, 1: the key's own order first, then
  // the table's.
  std::vector<std::size_t> order;
  for (const std::string& key : table.keyColumns) {
    for (std::size_t i = 0; i < table.columns.size(); ++i)
      if (table.columns[i].name == key) order.push_back(i);
  }
  for (std::size_t i = 0; i < table.columns.size(); ++i)
    if (!table.isKey(table.columns[i].name)) order.push_back(i);
  return order;
}

void appendTables(std::string& out, sql::Connection& connection,
                  const std::vector<std::string>& tables, bool skipMissing) {
  out += '{';
  bool first = true;
  for (const std::string& table : tables) {
    // A skipped table must leave `first` alone, or the next one would put a comma right after the
    // opening brace.
    if (skipMissing && !connection.tableExists(table)) continue;
    if (!first) out += ',';
    first = false;
    out += '"' + table + "\":" + rpc::encodePacket(readSortedTable(connection, table));
  }
  out += '}';
}

}  // namespace

const std::vector<std::string>& registerTables() {
  // The importer writes in this order too, so IMPOSTO must stay ahead of the lists that belong to
  // it.
  static const std::vector<std::string> tables{"IMPOSTO",     "BASECALC",   "BASECALCTPOPER",
                                               "CCTBIMPFORN", "IMPOSEMPRE", "HISTORICO"};
  return tables;
}

const std::vector<std::string>& referenceTables() {
  static const std::vector<std::string> tables{
      "ENCARGO",    "EMPRESA",      "FORNECEDOR", "CONTCTBL",   "TIPOCTPAGAR", "TIPOBAIXAPAG",
      "TIPOAJUSTECT", "TIPOOPERAC", "ESTADO",     "IMPOSTONFE", "REGRAFISCAL", "PARAMGERAL"};
  return tables;
}

DataPacket readSortedTable(sql::Connection& connection, const std::string& table) {
  const sql::TableDef* def = sql::findTable(table);
  if (!def) throw EInvalidOperation("Tabela desconhecida: " + table);
  std::string select = "SELECT ";
  DataPacket packet;
  // Selected columns, packet fields and schema columns share one order, so the positions from
  // sortColumns index the rows directly.
  for (const sql::ColumnDef& column : def->columns) {
    if (!packet.fields.empty()) select += ", ";
    select += column.name;
    packet.fields.push_back({column.name, column.type, column.size});
  }
  select += " FROM " + def->name;
  packet.rows = connection.query(select).rows;
  const std::vector<std::size_t> order = sortColumns(*def);
  // The first column that differs decides. Rows that compare equal in every column give false both
  // ways, as std::sort requires.
  std::sort(packet.rows.begin(), packet.rows.end(), [&](const Row& a, const Row& b) {
    for (const std::size_t i : order) {
      const auto c = compareValues(a[i], b[i]);
      if (c != 0) return c < 0;
    }
    return false;
  });
  return packet;
}

std::string exportRegister(sql::Connection& connection, TDateTime exported) {
  std::string out = std::string("{\"format\":\"") + kExportFormat +
                    "\",\"version\":" + std::to_string(kExportVersion) + ",\"exported\":\"" +
                    DateTimeToIso(exported) + "\",\"tables\":";
  // HISTORICO belongs to a later schema than the rest; an older database exports without it.
  appendTables(out, connection, registerTables(), /*skipMissing=*/true);
  out += ",\"references\":";
  appendTables(out, connection, referenceTables(), /*skipMissing=*/false);
  out += '}';
  return out;
}

}  // namespace ger::tools
