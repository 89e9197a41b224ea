#include "sql/check/tax_reference_rules.h"

#include <algorithm>
#include <optional>

#include "sql/check/tax_references.h"

namespace ger::check {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Follows one kind of reference from every tax. Each tax names at most one other, so the taxes
// and their references form chains; a chain that comes back to a tax already on it is a cycle.
class ReferenceWalk {
 public:
  ReferenceWalk(const RuleSet& rules, const TaxReference& reference, Findings& out)
      : m_rules(rules), m_reference(reference), m_out(out),
        m_next(rules.imposto.rows().size(), kNone) {}

  // Reports self-references and missing taxes, then the cycles; returns the taxes on a cycle.
  std::vector<bool> run() {
    const StoredTable& taxes = m_rules.imposto;
    for (std::size_t i = 0; i < taxes.rows().size(); ++i) {
      const Row& row = taxes.rows()[i];
      const std::string target = taxes.code(row, m_reference.column);
      if (target.empty()) continue;  // a blank code is no reference
      const auto found = m_rules.taxes.find(target);
      if (found == m_rules.taxes.end()) {
        report(row, "IMPINEX", Severity::Error,
               "o imposto " + target + " não existe.");
      } else if (found->second == i) {
        report(row, "AUTOREF", m_reference.selfIsError ? Severity::Error : Severity::Warning,
               "o imposto indica a si mesmo.");
      } else {
        m_next[i] = found->second;
      }
    }
    return findCycles();
  }

 private:
  std::vector<bool> findCycles() {
    enum : char { Unvisited, OnPath, Done };
    std::vector<char> state(m_next.size(), Unvisited);
    std::vector<bool> onCycle(m_next.size(), false);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < m_next.size(); ++start) {
      path.clear();
      std::size_t at = start;
      while (at != kNone && state[at] == Unvisited) {
        state[at] = OnPath;
        path.push_back(at);
        at = m_next[at];
      }
      if (at != kNone && state[at] == OnPath) {
        const auto first = std::find(path.begin(), path.end(), at);
        reportCycle(std::vector<std::size_t>(first, path.end()), onCycle);
      }
      for (std::size_t member : path) state[member] = Done;
    }
    return onCycle;
  }

  // One error on every tax of the cycle, each naming the way back to itself.
  void reportCycle(const std::vector<std::size_t>& cycle, std::vector<bool>& onCycle) {
    const StoredTable& taxes = m_rules.imposto;
    for (std::size_t k = 0; k < cycle.size(); ++k) {
      std::string way;
      for (std::size_t step = 0; step <= cycle.size(); ++step)
        way += (step ? " → " : "") +
               taxes.code(taxes.rows()[cycle[(k + step) % cycle.size()]], "CDIMPOSTO");
      onCycle[cycle[k]] = true;
      report(taxes.rows()[cycle[k]], "CICLO", Severity::Error,
             "o imposto chega a si mesmo por " + std::to_string(cycle.size()) +
                 " impostos: " + way + ".");
    }
  }

  void report(const Row& row, const char* rule, Severity severity, const std::string& problem) {
    addFinding(m_out, m_rules, m_rules.imposto, row, rule, severity,
               "na referência \"" + std::string(m_reference.label) + "\" (" +
                   m_reference.column + "), " + problem,
               m_reference.page);
  }

  const RuleSet& m_rules;
  const TaxReference& m_reference;
  Findings& m_out;
  std::vector<std::size_t> m_next;  // the tax each tax names, or kNone
};

// A member of an assessment group whose group tax belongs to another group. Taxes on a cycle
// of groups are left to the cycle's own finding.
void checkNestedGroups(const RuleSet& rules, const std::vector<bool>& onCycle, Findings& out) {
  const StoredTable& taxes = rules.imposto;
  for (std::size_t i = 0; i < taxes.rows().size(); ++i) {
    if (onCycle[i]) continue;
    const Row& row = taxes.rows()[i];
    const std::string group = taxes.code(row, "CDIMPOSAPUR");
    const auto found = rules.taxes.find(group);
    if (group.empty() || found == rules.taxes.end() || found->second == i) continue;
    const std::string outer = taxes.code(taxes.rows()[found->second], "CDIMPOSAPUR");
    if (outer.empty() || outer == group) continue;
    addFinding(out, rules, taxes, row, "APURANINH", Severity::Error,
               "o imposto é apurado com o imposto " + group +
                   ", que por sua vez é apurado com o imposto " + outer +
                   "; grupos de apuração não podem ser aninhados.",
               "tshImposApur");
  }
}

}  // namespace

void checkTaxReferences(const RuleSet& rules, Findings& out) {
  for (const TaxReference& reference : taxReferences()) {
    const std::vector<bool> onCycle = ReferenceWalk(rules, reference, out).run();
    if (reference.selfIsError) checkNestedGroups(rules, onCycle, out);
  }
}

}  // namespace ger::check
