/*
 * Checks that the codes stored in the tax tables name something that exists, driven by a static
 * list of columns. For each listed column and each row of its table, namedCodes() extracts the
 * codes, isStored() looks each one up in the rule set, and a code not found becomes an error
 * worded by missing(). Accounts get a second test: one that exists must have no other account
 * below it.
 */
#include "sql/check/lookup_reference_rules.h"

#include <algorithm>
#include <string_view>

#include "base/sysutils.h"

namespace ger::check {

namespace {

// What a code names.
enum class Target {
  Tax, Account, Supplier, Company, Charge, PayableType, SettlementType, PayableAdjustment,
  // OperationType is looked up together with the row's IDENTRSAIDOP, OperationCode by the code
  // alone; both report the same rule.
  ReceivableAdjustment, OperationType, OperationCode, State
};

// The shape decides which marks namedCodes() skips: under Code, a "T" or "N" is looked up like any
// other code.
enum class Shape {
  Code,       // one code
  Condition,  // one code, or "T" for every one
  List,       // "T" all, "N" none, or codes joined by commas
};

struct LookupReference {
  StoredTable RuleSet::*table;
  const char* column;
  const char* label;
  Target target;
  Shape shape;
  const char* page;
};

// These are pointers to members, so the one static list below serves whichever RuleSet is being
// checked.
constexpr auto kTaxes = &RuleSet::imposto;
constexpr auto kBase = &RuleSet::baseCalc;
constexpr auto kBaseTpOp = &RuleSet::baseCalcTpOper;
constexpr auto kPersonAccounts = &RuleSet::cctbImpForn;
constexpr auto kCompanies = &RuleSet::imposEmpre;

// Findings come out in the order of this list, then by row, then by place within a list value.
// Another column of a known target needs only a new entry here.
const LookupReference kReferences[] = {
    {kTaxes, "CDFORNECED", "Beneficiário", Target::Supplier, Shape::Code, "tshContab"},
    {kTaxes, "CDCCTBLATIV", "Conta do Ativo", Target::Account, Shape::Code, "tshContab"},
    {kTaxes, "CDCCTBLDESP", "Conta de Despesa", Target::Account, Shape::Code, "tshContab"},
    {kTaxes, "CDCCTBLPASS", "Conta do Passivo", Target::Account, Shape::Code, "tshContab"},
    {kTaxes, "CDCCTBLDADM", "Conta de Despesa Administrativa", Target::Account, Shape::Code,
     "tshContab"},
    {kTaxes, "CDTPCTPAGAR", "Tipo de Conta a Pagar", Target::PayableType, Shape::Code,
     "tshGuiaPag"},
    {kTaxes, "CDTPBAIXAPAG", "Tipo de Baixa", Target::SettlementType, Shape::Code, "tshGuiaPag"},
    {kTaxes, "CDAJUCTPAG", "Tipo de Ajuste a Pagar", Target::PayableAdjustment, Shape::Code,
     "tshGuiaPag"},
    {kTaxes, "CDAJUCTREC", "Tipo de Ajuste a Receber", Target::ReceivableAdjustment, Shape::Code,
     "tshFormulario"},
    {kTaxes, "CDTIPOPERFATU", "Tipo de Operação para Faturamento", Target::OperationCode,
     Shape::List, "tshFormulario"},
    {kTaxes, "DSVRDADOSADICTPOP", "Tipos de Operação dos Dados Adicionais", Target::OperationCode,
     Shape::List, "tshFormulario"},
    {kTaxes, "DSESTCALCDIFAL", "Estados do Diferencial de Alíquota", Target::State, Shape::List,
     "tshFormulario"},
    {kTaxes, "DSESTDIFALDENT", "Estados do Diferencial de Alíquota por Dentro", Target::State,
     Shape::List, "tshFormulario"},
    {kBase, "CDIMPOSTO", "Imposto", Target::Tax, Shape::Code, "tshBaseCalc"},
    {kBase, "CDENCARGO", "Encargo", Target::Charge, Shape::Code, "tshBaseCalc"},
    {kBase, "CDIMPOBCALC", "Imposto da Base", Target::Tax, Shape::Code, "tshBaseCalc"},
    {kBase, "CDEMPRESABC", "Empresa", Target::Company, Shape::Condition, "tshBaseCalc"},
    {kBaseTpOp, "CDIMPOSTO", "Imposto", Target::Tax, Shape::Code, "tshBaseCalc"},
    {kBaseTpOp, "CDTIPOOPER", "Tipo de Operação", Target::OperationType, Shape::Code,
     "tshBaseCalc"},
    {kBaseTpOp, "CDIMPOBCALC", "Imposto da Base", Target::Tax, Shape::Code, "tshBaseCalc"},
    {kBaseTpOp, "CDEMPRESABCTP", "Empresa", Target::Company, Shape::Condition, "tshBaseCalc"},
    {kPersonAccounts, "CDIMPOSTO", "Imposto", Target::Tax, Shape::Code, "tshContab"},
    {kPersonAccounts, "CDCCTBATIVIF", "Conta do Ativo", Target::Account, Shape::Code,
     "tshContab"},
    {kPersonAccounts, "CDCCTBDESPIF", "Conta de Despesa", Target::Account, Shape::Code,
     "tshContab"},
    {kPersonAccounts, "CDCCTBPASSIF", "Conta do Passivo", Target::Account, Shape::Code,
     "tshContab"},
    {kPersonAccounts, "CDCCTBDADMIF", "Conta de Despesa Administrativa", Target::Account,
     Shape::Code, "tshContab"},
    {kCompanies, "CDIMPOSTO", "Imposto", Target::Tax, Shape::Code, "tshImposEmpre"},
    {kCompanies, "CDEMPRESA", "Empresa", Target::Company, Shape::Code, "tshImposEmpre"},
};

// The rule code and the words of a code that names nothing.
struct Missing {
  const char* rule;
  const char* what;
};

Missing missing(Target target) {
  switch (target) {
    case Target::Tax: return {"IMPINEX", "o imposto"};
    case Target::Account: return {"CTAINEX", "a conta contábil"};
    case Target::Supplier: return {"FORINEX", "o fornecedor"};
    case Target::Company: return {"EMPINEX", "a empresa"};
    case Target::Charge: return {"ENCINEX", "o encargo"};
    case Target::PayableType: return {"TCPINEX", "o tipo de conta a pagar"};
    case Target::SettlementType: return {"TBXINEX", "o tipo de baixa"};
    // Both kinds of adjustment share a rule code and wording; only the key used in isStored()
    // tells them apart.
    case Target::PayableAdjustment:
    case Target::ReceivableAdjustment: return {"AJUINEX", "o tipo de ajuste"};
    case Target::OperationType:
    case Target::OperationCode: return {"TOPINEX", "o tipo de operação"};
    case Target::State: return {"UFINEX", "o estado"};
  }
  return {"", ""};
}

bool isStored(const RuleSet& rules, Target target, const std::string& code) {
  switch (target) {
    case Target::Tax: return rules.taxes.count(code) > 0;
    case Target::Account:
      // The binary search needs rules.contas sorted, and hasAccountsBelow() relies on the same
      // order.
      return std::binary_search(rules.contas.begin(), rules.contas.end(), code);
    case Target::Supplier: return rules.fornecedores.count(code) > 0;
    case Target::Company: return rules.empresas.count(code) > 0;
    case Target::Charge: return rules.encargos.count(code) > 0;
    case Target::PayableType: return rules.tiposCtPagar.count(code) > 0;
    case Target::SettlementType: return rules.tiposBaixaPag.count(code) > 0;
    // Payable and receivable adjustments live in one set, told apart by a prefix: code 05 is
    // looked up as "P|05" here and as "R|05" below.
    case Target::PayableAdjustment: return rules.tiposAjuste.count("P|" + code) > 0;
    case Target::ReceivableAdjustment: return rules.tiposAjuste.count("R|" + code) > 0;
    case Target::OperationType: return rules.tiposOperac.count(code) > 0;
    case Target::OperationCode: return rules.codigosOperac.count(code) > 0;
    case Target::State: return rules.estados.count(code) > 0;
  }
  return false;
}

// Whether a stored account has another below it in the chart: the codes are stored without
// the picture's literals, so an account's code begins every code of the accounts below it.
bool hasAccountsBelow(const RuleSet& rules, const std::string& code) {
  // In sorted order the codes that begin with this one come right after it, so looking at the next
  // code is enough. With 11, 1101 and 12 stored, the code after 11 is 1101, which begins with 11,
  // so 11 has accounts below; after 12 comes the end, so 12 has none.
  const auto after = std::upper_bound(rules.contas.begin(), rules.contas.end(), code);
  return after != rules.contas.end() && after->compare(0, code.size(), code) == 0;
}

// The codes a stored value names; blank values and the "all" and "none" marks name none.
std::vector<std::string> namedCodes(const StoredTable& table, const Row& row,
                                    const LookupReference& reference) {
  std::string value = table.code(row, reference.column);
  // Joined into the form tiposOperac is looked up by: "E" and "12" become "E|12".
  if (reference.target == Target::OperationType)
    value = table.code(row, "IDENTRSAIDOP") + "|" + value;
  if (value.empty()) return {};
  if (reference.shape != Shape::Code && value == "T") return {};
  if (reference.shape != Shape::List) return {value};
  // Only lists get this far; for a condition, "N" was already returned as an ordinary code.
  if (value == "N") return {};
  std::vector<std::string> codes;
  std::size_t start = 0;
  // The last code has no comma after it, so the end of the text stands in for one. "SP, RJ," gives
  // "SP", then "RJ" once trimmed, then an empty piece at position 7, which is dropped; start
  // becomes 8 and the loop ends.
  while (start <= value.size()) {
    const std::size_t comma = std::min(value.find(',', start), value.size());
    std::string code = Trim(std::string_view(value).substr(start, comma - start));
    if (!code.empty()) codes.push_back(std::move(code));
    start = comma + 1;
  }
  return codes;
}

}  // namespace

void checkLookupReferences(const RuleSet& rules, Findings& out) {
  for (const LookupReference& reference : kReferences) {
    const StoredTable& table = rules.*reference.table;
    for (const Row& row : table.rows()) {
      // Each code is judged alone: "SP,XX,YY" with only SP stored gives two findings on the same
      // row.
      for (const std::string& code : namedCodes(table, row, reference)) {
        const std::string where = "em \"" + std::string(reference.label) + "\" (" +
                                  reference.column + "), ";
        // Drops the joined prefix from the message: "E|12" is shown as "12". Without a bar, find()
        // returns npos, and npos + 1 wraps to 0, so the whole code is shown.
        const std::string shown = code.substr(code.find('|') + 1);
        if (!isStored(rules, reference.target, code)) {
          const Missing m = missing(reference.target);
          addFinding(out, rules, table, row, m.rule, Severity::Error,
                     where + m.what + " " + shown + " não existe.", reference.page);
        } else if (reference.target == Target::Account && hasAccountsBelow(rules, code)) {
          // Only a stored account gets here, so one code yields at most one finding: either it
          // does not exist or it is not at the last level.
          addFinding(out, rules, table, row, "CTANFOLHA", Severity::Error,
                     where + "a conta contábil " + shown +
                         " tem contas abaixo dela; indique uma conta do último nível.",
                     reference.page);
        }
      }
    }
  }
}

}  // namespace ger::check
