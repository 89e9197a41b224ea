#pragma once
// The row events of the calculation-base lists: defaults of a new row, the checks before a
// post in their order, and the saving after a post or a deletion.

#include <string>

class TDataSet;

namespace ger::module {

class TfrmImposto;
struct CalcBaseGrid;

// The operation type last looked up (qryTpOper) asks for CFOP and CST: it is not a service
// invoice (IDNFPRESTSERV "N") and issues no electronic service invoice (IDUTILNFSE not "S").
// False while the lookup holds no row.
bool TipoOperExigeCfopCst(const TfrmImposto& form);
// Calls a method that answers a number as text (the sequence numbers); a failure raises the
// server's message.
std::string ProximoNumero(TfrmImposto& form, const std::string& method, const std::string& arg);

void cdsBaseCalcAfterInsert(TfrmImposto& form);
void cdsBaseCalcBeforePost(TfrmImposto& form);
void cdsBaseCalcTpOpAfterInsert(TfrmImposto& form);
void cdsBaseCalcTpOpBeforePost(TfrmImposto& form);

}  // namespace ger::module
