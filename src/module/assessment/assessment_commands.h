#pragma once
// The commands on the assessment composition page (cdsImposApur).

#include <memory>

#include "module/register/page_commands.h"

namespace ger::module {

std::unique_ptr<PageCommands> MakeAssessmentCommands(TfrmImposto& form, PageCommands& taxRecord);

}  // namespace ger::module
