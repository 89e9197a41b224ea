/*
 * Keeps the reports in one map keyed by upper-cased code, so "Ger004" and "GER004" are the same
 * entry.
 */
#include "frm/report_registry.h"

#include <map>

#include "base/sysutils.h"

namespace {

std::map<std::string, ReportDefinition>& registry() {
  static std::map<std::string, ReportDefinition> reports;
  return reports;
}

}  // namespace

void RegisterReport(const std::string& code, ReportDefinition definition) {
  registry()[UpperCase(code)] = std::move(definition);
}

void UnregisterReport(const std::string& code) { registry().erase(UpperCase(code)); }

// The pointer stays good until UnregisterReport; registering the code again changes what it points
// to.
const ReportDefinition* FindReport(const std::string& code) {
  const auto found = registry().find(UpperCase(code));
  return found == registry().end() ? nullptr : &found->second;
}
