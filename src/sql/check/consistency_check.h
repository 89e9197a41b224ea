#pragma once
// The consistency check of the tax rules: contradictions, cycles and dangling references that
// the form's field-by-field checks cannot see, found in one pass over the stored rule set.

#include <string>

#include "base/data_packet.h"
#include "sql/check/finding_builder.h"
#include "sql/connection.h"

namespace ger::check {

// Every finding on the rule set, errors first, each kind in the order found.
Findings checkConsistency(const RuleSet& rules);
// Reads the rule set from the database and checks it.
Findings checkConsistency(sql::Connection& db);

// Whether any finding is an error.
bool hasErrors(const Findings& findings);

// The findings as a packet: CDIMPOSTO, CDREGRA, DSMENSAGEM, IDGRAVIDADE, NMTABELA, DSCHAVE,
// NMPAGINA.
DataPacket findingsPacket(const Findings& findings);

// One finding as a line of the command-line check: IDGRAVIDADE;CDIMPOSTO;CDREGRA;DSMENSAGEM.
std::string findingLine(const Finding& finding);

}  // namespace ger::check
