#include "sql/history_query.h"

namespace ger::sql {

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

// `text` as a JSON string, as the history writes a code.
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

const std::string& historySelect() {
  // A membership is stored in the member's CDIMPOSAPUR; the group's history finds it by the
  // old or new value of that column.
  static const std::string sql =
      "SELECT IDHISTORICO, DTHISTORICO, NMUSUARIO, NMTABELA, CDIMPOSTO, DSCHAVE, IDOPERACAO,"
      " DSALTERACAO FROM HISTORICO"
      " WHERE CDIMPOSTO = :P_CDIMPOSTO OR (NMTABELA = 'IMPOSTO' AND"
      " (DSALTERACAO LIKE :P_LEFT ESCAPE '\\' OR DSALTERACAO LIKE :P_JOINED ESCAPE '\\'))"
      " ORDER BY IDHISTORICO DESC";
  return sql;
}

Params historyParams(const std::string& tax) {
  const std::string code = likeLiteral(jsonString(tax));
  return {{"P_CDIMPOSTO", tax},
          {"P_LEFT", "%\"CDIMPOSAPUR\":[" + code + ",%"},
          {"P_JOINED", "%\"CDIMPOSAPUR\":[%," + code + "]%"}};
}

}  // namespace ger::sql
