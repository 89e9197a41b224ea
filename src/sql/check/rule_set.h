#pragma once
// The stored rule set, read once for the consistency check: the taxes, their lists and the keys
// of everything they may name. Every rule is a pass over these rows; none queries again.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "sql/connection.h"

namespace ger::check {

// The rows of one stored table with its columns by name.
class StoredTable {
 public:
  StoredTable() = default;
  StoredTable(std::string name, std::vector<std::string> keyColumns, sql::ResultSet data);

  const std::string& name() const { return m_name; }
  const std::vector<Row>& rows() const { return m_data.rows; }
  const std::string& columnName(std::size_t column) const { return m_data.columns[column].name; }
  // The value of `column` in `row` (a column of the table, upper case).
  const Variant& value(const Row& row, const std::string& column) const;
  // The value as text without surrounding blanks; null and blanks give "".
  std::string code(const Row& row, const std::string& column) const;
  // The row's key as COLUMN=value pairs joined by ";", as the history writes it.
  std::string key(const Row& row) const;

 private:
  std::string m_name;
  std::vector<std::string> m_keyColumns;
  sql::ResultSet m_data;
  std::unordered_map<std::string, std::size_t> m_columns;
};

// Keys of a lookup table, each the trimmed key values joined by "|".
using KeySet = std::unordered_set<std::string>;

struct RuleSet {
  StoredTable imposto;
  StoredTable baseCalc;
  StoredTable baseCalcTpOper;
  StoredTable cctbImpForn;
  StoredTable imposEmpre;

  KeySet encargos;        // CDENCARGO
  KeySet empresas;        // CDEMPRESA
  KeySet fornecedores;    // CDFORNECED
  KeySet tiposCtPagar;    // CDTPCTPAGAR
  KeySet tiposBaixaPag;   // CDTPBAIXAPAG
  KeySet tiposAjuste;     // IDRECPAG|CDAJUSTE
  KeySet tiposOperac;     // IDENTRSAIDOP|CDTIPOOPER
  KeySet codigosOperac;   // CDTIPOOPER of either direction
  KeySet estados;         // SGESTADO
  std::vector<std::string> contas;  // CDCONTCTBL, sorted

  // Positions of the tax rows in `imposto`, by code.
  std::unordered_map<std::string, std::size_t> taxes;
  // The tax's name for messages ("01 (ICMS)"), or the bare code of an unknown tax.
  std::string taxLabel(const std::string& code) const;
};

// Reads every table the rules look at, one query each.
RuleSet readRuleSet(sql::Connection& db);
// The statements readRuleSet runs, in its order (the bare read the check is measured against).
const std::vector<std::string>& ruleSetQueries();

}  // namespace ger::check
