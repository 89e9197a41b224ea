#pragma once
// The grid of charges (dbgEncargo): the check of a new row's charge, its lookup and its key
// filters.

namespace ger::module {

class TfrmImposto;

// The charge code of the row being inserted, already padded: in the charge register, not yet
// in the tax's base; then its name. An unknown code clears the name when clearsName.
void ChecaEncargo(TfrmImposto& form, bool clearsName);
void BindChargeGrid(TfrmImposto& form);

}  // namespace ger::module
