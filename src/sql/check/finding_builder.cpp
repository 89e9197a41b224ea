#include "sql/check/finding_builder.h"

#include <cstring>

#include "rpc/utf8.h"

namespace ger::check {

namespace {

// The name the register gives the list a table holds.
const char* listName(const std::string& table) {
  static const struct {
    const char* table;
    const char* list;
  } kLists[] = {
      {"IMPOSTO", "Impostos"},
      {"BASECALC", "Base de Cálculo"},
      {"BASECALCTPOPER", "Base de Cálculo por Tipo de Operação"},
      {"CCTBIMPFORN", "Contas por Tipo de Pessoa"},
      {"IMPOSEMPRE", "Parâmetros por Empresa"},
  };
  for (const auto& entry : kLists) {
    if (table == entry.table) return entry.list;
  }
  return table.c_str();
}

}  // namespace

const char* severityCode(Severity severity) { return severity == Severity::Error ? "E" : "A"; }

void addFinding(Findings& out, const RuleSet& rules, const StoredTable& table, const Row& row,
                const char* rule, Severity severity, const std::string& problem,
                const char* page) {
  Finding finding;
  // A stored text that is not clean is quoted, so that every finding can be sent and printed.
  finding.cdImposto = rpc::quotableText(table.code(row, "CDIMPOSTO"));
  finding.cdRegra = rule;
  finding.severity = severity;
  finding.nmTabela = table.name();
  finding.dsChave = rpc::quotableText(table.key(row));
  finding.nmPagina = page;
  finding.dsMensagem = rpc::quotableText("Imposto " + rules.taxLabel(finding.cdImposto) + ", lista " +
                       listName(table.name()) + ", linha " + finding.dsChave + ": " + problem);
  out.push_back(std::move(finding));
}

}  // namespace ger::check
