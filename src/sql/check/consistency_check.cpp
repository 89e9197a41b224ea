/*
 * Runs the rule groups over one rule set and turns the result into a packet or text lines. The
 * groups append to one shared list, which is sorted by severity only after the last of them has
 * run.
 */
#include "sql/check/consistency_check.h"

#include <algorithm>

#include "base/utf8.h"
#include "sql/check/base_overlap_rules.h"
#include "sql/check/lookup_reference_rules.h"
#include "sql/check/option_rules.h"
#include "sql/check/stored_text_rules.h"
#include "sql/check/tax_reference_rules.h"

namespace ger::check {

namespace {

// Both the declared width of DSMENSAGEM and the length its text is cut to, so the two cannot drift
// apart.
constexpr int kMessageSize = 1000;

}  // namespace

Findings checkConsistency(const RuleSet& rules) {
  Findings findings;
  checkTaxReferences(rules, findings);
  checkLookupReferences(rules, findings);
  checkOptions(rules, findings);
  checkStoredTexts(rules, findings);
  checkBaseOverlaps(rules, findings);
  // The partition must be stable to keep the order within each kind: warning 1, error 1, warning
  // 2, error 2 becomes error 1, error 2, warning 1, warning 2.
  std::stable_partition(findings.begin(), findings.end(),
                        [](const Finding& f) { return f.severity == Severity::Error; });
  return findings;
}

Findings checkConsistency(sql::Connection& db) { return checkConsistency(readRuleSet(db)); }

bool hasErrors(const Findings& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& f) { return f.severity == Severity::Error; });
}

DataPacket findingsPacket(const Findings& findings) {
  DataPacket packet;
  packet.fields = {{"CDIMPOSTO", FieldType::String, 2},  {"CDREGRA", FieldType::String, 10},
                   {"DSMENSAGEM", FieldType::String, kMessageSize},
                   {"IDGRAVIDADE", FieldType::String, 1}, {"NMTABELA", FieldType::String, 20},
                   {"DSCHAVE", FieldType::String, 200},  {"NMPAGINA", FieldType::String, 20}};
  for (const Finding& f : findings) {
    // Values go by position, so they must follow the order of packet.fields.
    packet.rows.push_back({Variant(f.cdImposto), Variant(f.cdRegra),
                           Variant(CutToChars(f.dsMensagem, kMessageSize)),
                           Variant(std::string(severityCode(f.severity))), Variant(f.nmTabela),
                           Variant(CutToChars(f.dsChave, 200)), Variant(f.nmPagina)});
  }
  return packet;
}

// The message comes last and can itself hold semicolons, which join the columns of a row's key, so
// only the first three separate fields.
std::string findingLine(const Finding& finding) {
  return std::string(severityCode(finding.severity)) + ";" + finding.cdImposto + ";" +
         finding.cdRegra + ";" + finding.dsMensagem;
}

}  // namespace ger::check
