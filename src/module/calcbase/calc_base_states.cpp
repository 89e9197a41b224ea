// Page and state changes of the calculation base, general and per operation type, called by
// the register's pages and by the calculation base's commands.
#include "module/shell/frm_imposto.h"

namespace ger::module {

void TfrmImposto::pgcBaseCalcChange(TObject*) {}
void TfrmImposto::dtsBaseCalcStateChange(TObject*) {}
void TfrmImposto::dtsBaseCalcTpOpStateChange(TObject*) {}

}  // namespace ger::module
