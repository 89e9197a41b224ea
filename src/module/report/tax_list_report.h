#pragma once
// The report "Ger004", the list of taxes: one list line per tax (code, acronym, name,
// collecting agency, treatment, accounting type, the four default accounts with their names)
// and, as the options ask, the lines of its sections (identity and classification, options,
// accounts, calculation base). Its data comes from the server in one GetRelImposto call.

#include <string>
#include <vector>

#include "base/data_packet.h"
#include "frm/report_registry.h"
#include "rpc/message.h"

namespace ger::module {

inline constexpr const char* kTaxListReportCode = "Ger004";
// Shown instead of an empty report.
inline constexpr const char* kNoTaxInRange = "Nenhum imposto no intervalo informado.";

// The arguments of GetRelImposto for the options: order ("C" or "N"), first and last code,
// the letters of the sections that need rows of their own ("C" accounts, "B" calculation base).
std::vector<ger::rpc::Argument> RelImpostoArguments(const ReportOptions& options);

// Lays out the three packets of GetRelImposto (taxes, person-type accounts, calculation base)
// as the document, issued on `issued` (dd/mm/yyyy). Raises Exception with kNoTaxInRange when
// there is no tax.
ReportDocument BuildTaxListDocument(const std::vector<DataPacket>& packets,
                                    const ReportOptions& options, const std::string& issued);

// The definition registered under kTaxListReportCode: fetches through the application server
// of the settings and lays the result out, issued today.
ReportDefinition TaxListReportDefinition();
// Registers it; the module's initialisation calls this.
void RegisterTaxListReport();

}  // namespace ger::module
