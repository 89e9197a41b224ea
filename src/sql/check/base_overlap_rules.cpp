#include "sql/check/base_overlap_rules.h"

#include <array>
#include <map>

namespace ger::check {

namespace {

// The columns of one calculation-base list.
struct BaseColumns {
  StoredTable RuleSet::*table;
  std::array<const char*, 4> conditions;  // CFOP, CST, fiscal code, company
  const char* treatment;
};

const BaseColumns kGeneral = {&RuleSet::baseCalc,
                              {"CDCFOPIMPO", "CDCSTIMPO", "CDFISCIMPO", "CDEMPRESABC"},
                              "IDTRATIMPOBC"};
const BaseColumns kByOperation = {
    &RuleSet::baseCalcTpOper,
    {"CDCFOPIMPOTPOP", "CDCSTIMPOTPOP", "CDFISCIMPOTPOP", "CDEMPRESABCTP"},
    "IDTRATIMPOBCTPOP"};

// One row of a calculation base, its conditions read; a blank condition (and the company "T")
// matches every value.
struct BaseRow {
  const Row* row;
  std::array<std::string, 4> conditions;
  std::string treatment;
};

BaseRow readBaseRow(const StoredTable& table, const Row& row, const BaseColumns& columns) {
  BaseRow base{&row, {}, table.code(row, columns.treatment)};
  for (std::size_t i = 0; i < columns.conditions.size(); ++i)
    base.conditions[i] = table.code(row, columns.conditions[i]);
  if (base.conditions[3] == "T") base.conditions[3].clear();
  return base;
}

// Whether one value can meet both rows' conditions.
bool overlap(const BaseRow& a, const BaseRow& b) {
  for (std::size_t i = 0; i < a.conditions.size(); ++i) {
    const std::string& x = a.conditions[i];
    const std::string& y = b.conditions[i];
    if (!x.empty() && !y.empty() && x != y) return false;
  }
  return true;
}

// What a row takes into the base: the charge or the other tax.
std::string takenItem(const StoredTable& table, const Row& row) {
  const std::string charge = table.code(row, "CDENCARGO");
  return charge.empty() ? "imposto " + table.code(row, "CDIMPOBCALC") : "encargo " + charge;
}

// Rows grouped by what makes them comparable (tax, the list's scope, the item taken).
using Groups = std::map<std::string, std::vector<BaseRow>>;

Groups groupRows(const RuleSet& rules, const BaseColumns& columns, bool byOperation) {
  const StoredTable& table = rules.*columns.table;
  Groups groups;
  for (const Row& row : table.rows()) {
    std::string key = table.code(row, "CDIMPOSTO") + "|" + takenItem(table, row);
    if (byOperation)
      key += "|" + table.code(row, "IDENTRSAIDOP") + "|" + table.code(row, "CDTIPOOPER");
    groups[key].push_back(readBaseRow(table, row, columns));
  }
  return groups;
}

void checkOverlapsIn(const RuleSet& rules, const BaseColumns& columns, const Groups& groups,
                     Findings& out) {
  const StoredTable& table = rules.*columns.table;
  for (const auto& [key, rows] : groups) {
    for (std::size_t j = 1; j < rows.size(); ++j) {
      for (std::size_t i = 0; i < j; ++i) {
        if (!overlap(rows[i], rows[j])) continue;
        const bool same = rows[i].treatment == rows[j].treatment;
        addFinding(out, rules, table, *rows[j].row, "BCSOBREP", Severity::Error,
                   "o " + takenItem(table, *rows[j].row) + " entra na base também pela linha " +
                       table.key(*rows[i].row) + ", com condições que valem juntas; ele é " +
                       (same ? "contado duas vezes." : "somado e deduzido ao mesmo tempo."),
                   "tshBaseCalc");
        break;  // one finding a row, naming the first row it meets
      }
    }
  }
}

// A per-operation-type row with the same item, conditions and treatment as a general row.
void checkRepeatedGeneralRows(const RuleSet& rules, const Groups& general, Findings& out) {
  const StoredTable& table = rules.baseCalcTpOper;
  for (const Row& row : table.rows()) {
    const auto found =
        general.find(table.code(row, "CDIMPOSTO") + "|" + takenItem(table, row));
    if (found == general.end()) continue;
    const BaseRow mine = readBaseRow(table, row, kByOperation);
    for (const BaseRow& other : found->second) {
      if (other.conditions != mine.conditions || other.treatment != mine.treatment) continue;
      addFinding(out, rules, table, row, "BCREPETE", Severity::Warning,
                 "a linha repete a linha " + rules.baseCalc.key(*other.row) +
                     " da base de cálculo geral.",
                 "tshBaseCalc");
      break;
    }
  }
}

}  // namespace

void checkBaseOverlaps(const RuleSet& rules, Findings& out) {
  const Groups general = groupRows(rules, kGeneral, false);
  checkOverlapsIn(rules, kGeneral, general, out);
  checkOverlapsIn(rules, kByOperation, groupRows(rules, kByOperation, true), out);
  checkRepeatedGeneralRows(rules, general, out);
}

}  // namespace ger::check
