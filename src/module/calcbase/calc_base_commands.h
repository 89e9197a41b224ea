#pragma once
// The commands on the calculation-base page: the list of charges or of other taxes
// (cdsBaseCalc), and the other taxes by operation type (cdsBaseCalcTpOp).

#include <memory>

#include "module/register/page_commands.h"

namespace ger::module {

std::unique_ptr<PageCommands> MakeCalcBaseCommands(TfrmImposto& form, PageCommands& taxRecord);
std::unique_ptr<PageCommands> MakeCalcBaseTpOpCommands(TfrmImposto& form,
                                                       PageCommands& taxRecord);

}  // namespace ger::module
