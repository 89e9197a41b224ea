#pragma once
// The commands on a person type's accounts (one handler per kind): Alterar starts or edits the
// kind's row, Cancelar asks before dropping its edit, Confirmar checks its four accounts
// before the post, and Excluir does nothing. The others act on the tax record.

#include <memory>

#include "module/register/page_commands.h"

namespace ger::module {

struct PersonType;

std::unique_ptr<PageCommands> MakePersonTypeCommands(TfrmImposto& form, PageCommands& taxRecord,
                                                     const PersonType& type);

}  // namespace ger::module
