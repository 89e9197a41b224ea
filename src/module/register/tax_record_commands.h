#pragma once
// The commands on the tax record: the pages that edit no list of their own (list, record,
// accounting on its default sub-page, payment guide), and every command a list's page leaves
// to the tax.

#include <memory>

#include "module/register/page_commands.h"

namespace ger::module {

class PageDispatch;

// `pages` tells the tax record which person-type list the accounting page shows: Cancelar
// goes by it whatever the main page.
std::unique_ptr<PageCommands> MakeTaxRecordCommands(TfrmImposto& form, const PageDispatch& pages);

}  // namespace ger::module
