// State change of the company parameters, called by its page and by Confirmar.
#include "module/shell/frm_imposto.h"

namespace ger::module {

void TfrmImposto::dtsImposEmpreStateChange(TObject*) {}

}  // namespace ger::module
