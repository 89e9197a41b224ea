// State change of the assessment composition, called by its page and its commands.
#include "module/shell/frm_imposto.h"

namespace ger::module {

void TfrmImposto::dtsImposApurStateChange(TObject*) {}

}  // namespace ger::module
