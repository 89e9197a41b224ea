// Validators of the tax's own fields, called on leaving a field (value mode) and by Confirmar
// in both passes. Their checks are added with the field rules; until then every value passes.
#include "module/shell/frm_imposto.h"

namespace ger::module {

void TfrmImposto::Vd_TpAjPagar(bool) {}
void TfrmImposto::Vd_ImposTrib(bool) {}
void TfrmImposto::Vd_CargaTrib(bool) {}
void TfrmImposto::Vd_LucroPre(bool) {}
void TfrmImposto::Vd_UtProImp(bool) {}
void TfrmImposto::Vd_TpCtPagar(bool) {}
void TfrmImposto::Vd_TpBaixaPag(bool) {}
void TfrmImposto::Vd_Check_GerContPrevImp() {}
void TfrmImposto::Vd_DiaParaVencimento() {}
void TfrmImposto::LimpaListasDifal() {}

}  // namespace ger::module
