/*
 * Keeps a single non-owning pointer to the output in use, null until set.
 */
#include "frm/report_output.h"

namespace {
ReportOutput* installed = nullptr;
}  // namespace

ReportOutput::~ReportOutput() = default;

ReportOutput* CurrentReportOutput() { return installed; }
void SetReportOutput(ReportOutput* output) { installed = output; }
