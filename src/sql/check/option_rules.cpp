/*
 * Tests every stored tax row for options that contradict each other or lack a field they need, and
 * adds a finding for what it meets. checkOptions is the entry and passes each row through four
 * checks. They share no state but the list of findings, so their order decides just the order of
 * the messages. Options that need another field are data in kRequirements, while the other rules
 * have a function each.
 */
#include "sql/check/option_rules.h"

#include <cmath>

#include "base/exceptions.h"
#include "base/sysutils.h"

namespace ger::check {

namespace {

// An option that needs another field filled in.
struct Requirement {
  const char* flag;      // the option's field, set when "S" (or `value`)
  const char* value;
  const char* option;    // the option's caption
  const char* required;  // the field it needs
  const char* needed;    // what that field is
  const char* rule;
  const char* page;
};

// Each line is judged alone: a tax with IDGERCNTPAGIMP "S" and all four of its required fields
// blank gets four findings, each with the page of its own field.
const Requirement kRequirements[] = {
    {"IDGERCNTPAGIMP", "S", "Gera Conta Prevista Imposto", "CDTPCTPAGAR", "o tipo de conta a pagar",
     "PREVINCOMPL", "tshGuiaPag"},
    {"IDGERCNTPAGIMP", "S", "Gera Conta Prevista Imposto", "IDCONTAPAGGUIA",
     "o tipo de conta da guia", "PREVINCOMPL", "tshGuiaPag"},
    {"IDGERCNTPAGIMP", "S", "Gera Conta Prevista Imposto", "CDFORNECED", "o beneficiário",
     "PREVINCOMPL", "tshContab"},
    {"IDGERCNTPAGIMP", "S", "Gera Conta Prevista Imposto", "CDIMPOSTONFE",
     "o imposto da nota fiscal eletrônica", "PREVINCOMPL", "tshFormulario"},
    {"IDCALCBCMENSDIA", "S", "Sem Período", "DTINIREFSEMPER", "a data inicial", "SEMPERDATA",
     "tshFormulario"},
    {"IDVRIMPSTRIB", "S", "Considera Valor do Imposto no Cálculo da Substituição Tributária",
     "CDIMPOSTRIB", "o imposto para substituição tributária", "OPCAOINCOMPL", "tshFormulario"},
};

// The options that value by quantity excludes: flags that must not be "S" and fields that must
// be empty (or zero).
const char* const kExcludedByQuantity[] = {"ID1UTREDUBC", "IDUTPARCDED", "IDUTREDUBC",
                                           "IDUTVRMENSBC", "IDVRIMPSTRIB", "IDUTVRPAUTA"};
// These are tested with isSet, so a stored amount of 0 does not clash with value by quantity.
const char* const kEmptiedByQuantity[] = {"VRMINBASECAL", "VRMAXIMP", "CDIMPOSTRIB"};

// Zero means empty only for Integer and Float values; a value of another kind goes by whether its
// text is blank.
bool isSet(const Variant& value) {
  if (value.isNull()) return false;
  if (value.type() == VarType::Integer || value.type() == VarType::Float)
    return value.toDouble() != 0;
  return !IsBlankText(value.toString());
}

void checkRequirements(const RuleSet& rules, const Row& row, Findings& out) {
  const StoredTable& taxes = rules.imposto;
  for (const Requirement& r : kRequirements) {
    // Just an empty code counts as missing; there is no test for zero here as there is in isSet.
    if (taxes.code(row, r.flag) != r.value || !taxes.code(row, r.required).empty()) continue;
    addFinding(out, rules, taxes, row, r.rule, Severity::Error,
               "a opção \"" + std::string(r.option) + "\" (" + r.flag + ") exige " + r.needed +
                   " (" + r.required + "), que não está informado.",
               r.page);
  }
}

void checkValueByQuantity(const RuleSet& rules, const Row& row, Findings& out) {
  const StoredTable& taxes = rules.imposto;
  if (taxes.code(row, "IDUTVLRQTDEIMPO") != "S") return;
  // Gathers all clashing fields so that the row gets one finding. With IDUTPARCDED "S" and
  // VRMAXIMP 10 the text becomes "IDUTPARCDED, VRMAXIMP".
  std::string set;
  for (const char* flag : kExcludedByQuantity) {
    if (taxes.code(row, flag) == "S") set += (set.empty() ? "" : ", ") + std::string(flag);
  }
  for (const char* field : kEmptiedByQuantity) {
    if (isSet(taxes.value(row, field))) set += (set.empty() ? "" : ", ") + std::string(field);
  }
  if (set.empty()) return;
  addFinding(out, rules, taxes, row, "QTDEOPCAO", Severity::Error,
             "a opção \"Utiliza Valor por Quantidade\" (IDUTVLRQTDEIMPO) exclui " + set +
                 ", que estão preenchidos.",
             "tshFormulario");
}

// 0 and null are an empty day; any other day is a whole number from 1 to 31.
void checkDueDay(const RuleSet& rules, const Row& row, Findings& out) {
  const StoredTable& taxes = rules.imposto;
  const Variant& day = taxes.value(row, "NRDIAVENCGUIA");
  if (day.isNull()) return;
  double value = 0;
  try {
    value = day.toDouble();
  } catch (const EConvertError&) {
    // Being neither 0 nor within 1 to 31, -1 fails the test below, so the text is reported.
    value = -1;  // a text that is no number
  }
  // The floor comparison rejects fractions: 15 passes, while 15.5 and 32 are reported.
  if (value == 0 || (value >= 1 && value <= 31 && std::floor(value) == value)) return;
  addFinding(out, rules, taxes, row, "DIAVENC", Severity::Error,
             "o dia para vencimento da guia (NRDIAVENCGUIA) é " + day.toString() +
                 "; deve ser de 1 a 31, ou 0 para nenhum.",
             "tshGuiaPag");
}

// A tax that uses its own value in its base cannot be another's tax for substitution.
void checkOwnValueSubstitution(const RuleSet& rules, const Row& row, Findings& out) {
  const StoredTable& taxes = rules.imposto;
  const std::string target = taxes.code(row, "CDIMPOSTRIB");
  const auto found = rules.taxes.find(target);
  // An unknown code has no row to look at, and checkTaxReferences already reports it as IMPINEX.
  // The test for end() must come before found->second is used.
  if (target.empty() || found == rules.taxes.end()) return;
  // The flag is read from the row of the tax named, but the finding goes to the row that names it.
  if (taxes.code(taxes.rows()[found->second], "IDUTILPVRIMPBC") != "S") return;
  addFinding(out, rules, taxes, row, "SUBSTPROPRIO", Severity::Error,
             "o imposto para substituição tributária (CDIMPOSTRIB) " + target +
                 " utiliza o próprio valor do imposto na sua base de cálculo.",
             "tshFormulario");
}

}  // namespace

void checkOptions(const RuleSet& rules, Findings& out) {
  for (const Row& row : rules.imposto.rows()) {
    checkRequirements(rules, row, out);
    checkValueByQuantity(rules, row, out);
    checkDueDay(rules, row, out);
    checkOwnValueSubstitution(rules, row, out);
  }
}

}  // namespace ger::check
