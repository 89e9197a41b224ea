// State change of the company parameters; its rules are added with the company page.
#include "module/shell/frm_imposto.h"

namespace ger::module {

void TfrmImposto::dtsImposEmpreStateChange(TObject*) {}

}  // namespace ger::module
