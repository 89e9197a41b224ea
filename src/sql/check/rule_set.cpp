#include "sql/check/rule_set.h"

#include <algorithm>

#include "base/sysutils.h"
#include "sql/schema.h"

namespace ger::check {

namespace {

std::string upper(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

std::string trimmed(const Variant& value) {
  return value.isNull() ? std::string() : Trim(value.toString());
}

StoredTable readTable(sql::Connection& db, const std::string& name) {
  const sql::TableDef* def = sql::findTable(name);
  return {name, def ? def->keyColumns : std::vector<std::string>{},
          db.query("SELECT * FROM " + name)};
}

KeySet readKeys(sql::Connection& db, const std::string& sql) {
  KeySet keys;
  for (const Row& row : db.query(sql).rows) {
    std::string key;
    for (std::size_t i = 0; i < row.size(); ++i) key += (i ? "|" : "") + trimmed(row[i]);
    keys.insert(std::move(key));
  }
  return keys;
}

}  // namespace

StoredTable::StoredTable(std::string name, std::vector<std::string> keyColumns,
                         sql::ResultSet data)
    : m_name(std::move(name)), m_keyColumns(std::move(keyColumns)), m_data(std::move(data)) {
  for (std::size_t i = 0; i < m_data.columns.size(); ++i)
    m_columns.emplace(upper(m_data.columns[i].name), i);
}

const Variant& StoredTable::value(const Row& row, const std::string& column) const {
  static const Variant null;
  const auto it = m_columns.find(column);
  return it == m_columns.end() || it->second >= row.size() ? null : row[it->second];
}

std::string StoredTable::code(const Row& row, const std::string& column) const {
  return trimmed(value(row, column));
}

std::string StoredTable::key(const Row& row) const {
  std::string key;
  for (const std::string& column : m_keyColumns)
    key += (key.empty() ? "" : ";") + column + "=" + code(row, column);
  return key;
}

std::string RuleSet::taxLabel(const std::string& code) const {
  const auto it = taxes.find(code);
  if (it == taxes.end()) return code;
  const Row& row = imposto.rows()[it->second];
  const std::string acronym = imposto.code(row, "SGIMPOSTO");
  return acronym.empty() ? code : code + " (" + acronym + ")";
}

RuleSet readRuleSet(sql::Connection& db) {
  RuleSet rules;
  rules.imposto = readTable(db, "IMPOSTO");
  rules.baseCalc = readTable(db, "BASECALC");
  rules.baseCalcTpOper = readTable(db, "BASECALCTPOPER");
  rules.cctbImpForn = readTable(db, "CCTBIMPFORN");
  rules.imposEmpre = readTable(db, "IMPOSEMPRE");
  rules.encargos = readKeys(db, "SELECT CDENCARGO FROM ENCARGO");
  rules.empresas = readKeys(db, "SELECT CDEMPRESA FROM EMPRESA");
  rules.fornecedores = readKeys(db, "SELECT CDFORNECED FROM FORNECEDOR");
  rules.tiposCtPagar = readKeys(db, "SELECT CDTPCTPAGAR FROM TIPOCTPAGAR");
  rules.tiposBaixaPag = readKeys(db, "SELECT CDTPBAIXAPAG FROM TIPOBAIXAPAG");
  rules.tiposAjuste = readKeys(db, "SELECT IDRECPAG, CDAJUSTE FROM TIPOAJUSTECT");
  rules.tiposOperac = readKeys(db, "SELECT IDENTRSAIDOP, CDTIPOOPER FROM TIPOOPERAC");
  rules.codigosOperac = readKeys(db, "SELECT CDTIPOOPER FROM TIPOOPERAC");
  rules.estados = readKeys(db, "SELECT SGESTADO FROM ESTADO");
  for (const std::string& account : readKeys(db, "SELECT CDCONTCTBL FROM CONTCTBL"))
    rules.contas.push_back(account);
  std::sort(rules.contas.begin(), rules.contas.end());
  for (std::size_t i = 0; i < rules.imposto.rows().size(); ++i)
    rules.taxes.emplace(rules.imposto.code(rules.imposto.rows()[i], "CDIMPOSTO"), i);
  return rules;
}

}  // namespace ger::check
