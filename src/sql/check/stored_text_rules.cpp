/*
 * Looks through every text value of the five rule tables and adds an error for each one in which
 * rpc::textFault finds a fault. kLists pairs each table with the register page given in the
 * finding.
 */
#include "sql/check/stored_text_rules.h"

#include "rpc/utf8.h"

namespace ger::check {

namespace {

struct ListPage {
  StoredTable RuleSet::*table;
  const char* page;
};

const ListPage kLists[] = {
    {&RuleSet::imposto, "tshFormulario"},   {&RuleSet::baseCalc, "tshBaseCalc"},
    {&RuleSet::baseCalcTpOper, "tshBaseCalc"}, {&RuleSet::cctbImpForn, "tshContab"},
    {&RuleSet::imposEmpre, "tshImposEmpre"},
};

}  // namespace

void checkStoredTexts(const RuleSet& rules, Findings& out) {
  for (const ListPage& list : kLists) {
    // The member pointer picks the table out of this rule set, so kLists itself holds no rows.
    const StoredTable& table = rules.*list.table;
    for (const Row& row : table.rows()) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        // Numbers, dates and nulls hold no text bytes to test.
        if (row[i].type() != VarType::String) continue;
        const rpc::TextFault fault = rpc::textFault(row[i].string());
        if (fault == rpc::TextFault::None) continue;
        addFinding(out, rules, table, row, "TEXTOUTF8", Severity::Error,
                   rpc::textFaultMessage("o valor \"" + rpc::quotableText(row[i].string()) +
                                             "\" do campo " + table.columnName(i),
                                         fault),
                   list.page);
      }
    }
  }
}

}  // namespace ger::check
