// State change of the assessment composition, called by its page and its commands.
#include "module/shell/frm_imposto.h"

void TfrmImposto::dtsImposApurStateChange(TObject*) {}
