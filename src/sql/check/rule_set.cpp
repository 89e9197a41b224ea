/*
 * Reads the tax tables and the lookup keys into memory and gives access to their values by column
 * name. readRuleSet runs the statements of queries() one by one, keeping full rows for the five
 * rule tables and joined key texts for the lookups. It then derives the operation codes, the
 * sorted accounts and the index of taxes, each of which needs its source loaded first.
 */
#include "sql/check/rule_set.h"

#include <algorithm>

#include "base/sysutils.h"
#include "sql/schema.h"

namespace ger::check {

namespace {

// Changes ASCII letters only, without regard to locale; other bytes stay as they are.
std::string upper(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

std::string trimmed(const Variant& value) {
  return value.isNull() ? std::string() : Trim(value.toString());
}

}  // namespace

StoredTable::StoredTable(std::string name, std::vector<std::string> keyColumns,
                         sql::ResultSet data)
    : m_name(std::move(name)), m_keyColumns(std::move(keyColumns)), m_data(std::move(data)) {
  // If two columns have the same name in upper case, emplace keeps the first.
  for (std::size_t i = 0; i < m_data.columns.size(); ++i)
    m_columns.emplace(upper(m_data.columns[i].name), i);
}

const Variant& StoredTable::value(const Row& row, const std::string& column) const {
  // Static because the function returns a reference, which must stay valid after the call. An
  // unknown column and a row that is too short both read as null, so a misspelt or lower-case
  // column name raises no error.
  static const Variant null;
  const auto it = m_columns.find(column);
  return it == m_columns.end() || it->second >= row.size() ? null : row[it->second];
}

std::string StoredTable::code(const Row& row, const std::string& column) const {
  return trimmed(value(row, column));
}

std::string StoredTable::key(const Row& row) const {
  std::string key;
  // Two key columns A and B holding 1 and 2 give "A=1;B=2"; a table without key columns gives "".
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

namespace {

// The statements of the read, in its order: the five tables of the rules, then the keys.
enum Query {
  // Each entry is the index of its statement in queries(), so both lists must change together and
  // keep the same order.
  kImposto, kBaseCalc, kBaseCalcTpOper, kCctbImpForn, kImposEmpre, kEncargos, kEmpresas,
  kFornecedores, kTiposCtPagar, kTiposBaixaPag, kTiposAjuste, kTiposOperac, kEstados, kContas
};

const std::vector<std::string>& queries() {
  static const std::vector<std::string> texts = {
      "SELECT * FROM IMPOSTO",
      "SELECT * FROM BASECALC",
      "SELECT * FROM BASECALCTPOPER",
      "SELECT * FROM CCTBIMPFORN",
      "SELECT * FROM IMPOSEMPRE",
      "SELECT CDENCARGO FROM ENCARGO",
      "SELECT CDEMPRESA FROM EMPRESA",
      "SELECT CDFORNECED FROM FORNECEDOR",
      "SELECT CDTPCTPAGAR FROM TIPOCTPAGAR",
      "SELECT CDTPBAIXAPAG FROM TIPOBAIXAPAG",
      "SELECT IDRECPAG, CDAJUSTE FROM TIPOAJUSTECT",
      "SELECT IDENTRSAIDOP, CDTIPOOPER FROM TIPOOPERAC",
      "SELECT SGESTADO FROM ESTADO",
      "SELECT CDCONTCTBL FROM CONTCTBL",
  };
  return texts;
}

StoredTable readTable(sql::Connection& db, const std::string& name, Query query) {
  // A table the schema does not know gets no key columns, and its rows then have an empty key().
  const sql::TableDef* def = sql::findTable(name);
  return {name, def ? def->keyColumns : std::vector<std::string>{},
          db.query(queries()[query])};
}

KeySet readKeys(sql::Connection& db, Query query) {
  KeySet keys;
  for (const Row& row : db.query(queries()[query]).rows) {
    std::string key;
    // The separator depends on the position, not on whether the key is still empty, so a blank
    // first part is kept: blank and 5 give "|5", not "5".
    for (std::size_t i = 0; i < row.size(); ++i) key += (i ? "|" : "") + trimmed(row[i]);
    keys.insert(std::move(key));
  }
  return keys;
}

}  // namespace

const std::vector<std::string>& ruleSetQueries() { return queries(); }

RuleSet readRuleSet(sql::Connection& db) {
  RuleSet rules;
  rules.imposto = readTable(db, "IMPOSTO", kImposto);
  rules.baseCalc = readTable(db, "BASECALC", kBaseCalc);
  rules.baseCalcTpOper = readTable(db, "BASECALCTPOPER", kBaseCalcTpOper);
  rules.cctbImpForn = readTable(db, "CCTBIMPFORN", kCctbImpForn);
  rules.imposEmpre = readTable(db, "IMPOSEMPRE", kImposEmpre);
  rules.encargos = readKeys(db, kEncargos);
  rules.empresas = readKeys(db, kEmpresas);
  rules.fornecedores = readKeys(db, kFornecedores);
  rules.tiposCtPagar = readKeys(db, kTiposCtPagar);
  rules.tiposBaixaPag = readKeys(db, kTiposBaixaPag);
  rules.tiposAjuste = readKeys(db, kTiposAjuste);
  rules.tiposOperac = readKeys(db, kTiposOperac);
  // Cuts the direction off: "E|10" gives "10". A code stored for both directions enters the set
  // once.
  for (const std::string& type : rules.tiposOperac)
    rules.codigosOperac.insert(type.substr(type.find('|') + 1));
  rules.estados = readKeys(db, kEstados);
  // The key set has no order, so the accounts are copied to a vector and sorted.
  for (const std::string& account : readKeys(db, kContas)) rules.contas.push_back(account);
  std::sort(rules.contas.begin(), rules.contas.end());
  // The index holds row positions, so the rows of imposto must not be reordered afterwards. For a
  // duplicate code the first row wins.
  for (std::size_t i = 0; i < rules.imposto.rows().size(); ++i)
    rules.taxes.emplace(rules.imposto.code(rules.imposto.rows()[i], "CDIMPOSTO"), i);
  return rules;
}

}  // namespace ger::check
