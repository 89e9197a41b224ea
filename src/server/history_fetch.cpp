/*
 * Describes the HISTORICO packet from the table's schema definition, and pairs that layout with
 * the SQL and parameters that the sql layer supplies for one tax.
 */
#include "server/history_fetch.h"

#include "sql/history_query.h"
#include "sql/schema.h"

namespace ger::server {

const PacketLayout& historicoLayout() {
  // Built once, on the first call; later calls share the same layout.
  static const PacketLayout layout = [] {
    PacketLayout l;
    for (const sql::ColumnDef& column : sql::findTable("HISTORICO")->columns) {
      l.fields.push_back({column.name, column.type, column.size});
    }
    l.table = "HISTORICO";
    l.keyFields = {"IDHISTORICO"};
    return l;
  }();
  return layout;
}

PacketFetch historicoFetch(const std::string& tax) {
  return {sql::historySelect(), sql::historyParams(tax), historicoLayout()};
}

}  // namespace ger::server
