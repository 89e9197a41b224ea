#pragma once
// The commands on the company parameters page (cdsImposEmpre): rows are only altered there,
// never added or deleted; Procurar and Verificar act on the tax record.

#include <memory>

#include "module/register/page_commands.h"

namespace ger::module {

std::unique_ptr<PageCommands> MakeCompanyCommands(TfrmImposto& form, PageCommands& taxRecord);

}  // namespace ger::module
