#pragma once
// The reports the report-parameters form can produce, by report code ("Ger004"). A module
// registers its reports when it loads; the form finds the one of the code in its lblCodRel.

#include <functional>
#include <string>

#include "frm/report_document.h"

struct ReportDefinition {
  std::string title;
  // The options the form starts with.
  ReportOptions defaults;
  // Fetches the report's data for the options and lays it out. Raises when the data cannot be
  // fetched or when nothing falls within the options (with the message to show).
  std::function<ReportDocument(const ReportOptions&)> produce;
};

// Registers (or replaces) the report of a code; codes match without regard to letter case.
void RegisterReport(const std::string& code, ReportDefinition definition);
// Forgets the report of a code (a module being unloaded).
void UnregisterReport(const std::string& code);
// The report of a code, or nullptr.
const ReportDefinition* FindReport(const std::string& code);
