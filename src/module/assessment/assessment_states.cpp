// State change of the assessment composition; its rules are added with the composition.
#include "module/shell/frm_imposto.h"

namespace ger::module {

void TfrmImposto::dtsImposApurStateChange(TObject*) {}

}  // namespace ger::module
