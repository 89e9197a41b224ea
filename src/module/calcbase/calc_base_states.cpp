// Page and state changes of the calculation base, general and per operation type. Called by
// the register's pages and commands; their rules are added with the calculation base.
#include "module/shell/frm_imposto.h"

namespace ger::module {

void TfrmImposto::pgcBaseCalcChange(TObject*) {}
void TfrmImposto::dtsBaseCalcStateChange(TObject*) {}
void TfrmImposto::dtsBaseCalcTpOpStateChange(TObject*) {}

}  // namespace ger::module
