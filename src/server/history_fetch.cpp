#include "server/history_fetch.h"

#include "sql/schema.h"

namespace ger::server {

namespace {

// `text` as a LIKE pattern that matches it literally (escape character '\').
std::string likeLiteral(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// `text` as a JSON string, as the history writes a two-character code.
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

const PacketLayout& historicoLayout() {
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
  static const std::string sql =
      "SELECT IDHISTORICO, DTHISTORICO, NMUSUARIO, NMTABELA, CDIMPOSTO, DSCHAVE, IDOPERACAO,"
      " DSALTERACAO FROM HISTORICO"
      " WHERE CDIMPOSTO = :P_CDIMPOSTO OR (NMTABELA = 'IMPOSTO' AND"
      " (DSALTERACAO LIKE :P_LEFT ESCAPE '\\' OR DSALTERACAO LIKE :P_JOINED ESCAPE '\\'))"
      " ORDER BY IDHISTORICO DESC";
  const std::string code = likeLiteral(jsonString(tax));
  return {sql,
          {{"P_CDIMPOSTO", tax},
           {"P_LEFT", "%\"CDIMPOSAPUR\":[" + code + ",%"},
           {"P_JOINED", "%\"CDIMPOSAPUR\":[%," + code + "]%"}},
          historicoLayout()};
}

}  // namespace ger::server
