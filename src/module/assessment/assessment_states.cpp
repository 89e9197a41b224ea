// State change of the assessment composition; its rules are added with the composition.
#include "module/shell/frm_imposto.h"

void TfrmImposto::dtsImposApurStateChange(TObject*) {}
