// State change of the company parameters, called by its page and by Confirmar.
#include "module/shell/frm_imposto.h"

void TfrmImposto::dtsImposEmpreStateChange(TObject*) {}
