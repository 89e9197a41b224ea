#pragma once
// The module's unit variables. They live for as long as the module is loaded and are exported
// both as C++ variables and through C accessors that a host reads with dlsym.

#include <string>

#include "module/shell/module_export.h"

namespace ger::module {
class TfrmImposto;
class TfrmListImposto;
}  // namespace ger::module

// The tax register unit.
namespace Ger00400 {
// The one register form, set by the first CriaImposto.
extern GER004_EXPORT ger::module::TfrmImposto* frmImposto;
// The form exists (from its creation until it is closed).
extern GER004_EXPORT bool boIdCriado;
// The form's own data loading is running: dependent lists leave the command enabling alone.
extern GER004_EXPORT bool boOpen;
// The "Utiliza Município" check boxes may act on a click.
extern GER004_EXPORT bool boCheck;
// Kept for the host; not read by the module.
extern GER004_EXPORT bool boListaTodos;
// Kept for the host; emptied when the module is unloaded.
extern GER004_EXPORT std::string stVeriAliq;
}  // namespace Ger00400

// The tax list report unit.
namespace Ger00401 {
extern GER004_EXPORT ger::module::TfrmListImposto* frmListImposto;
extern GER004_EXPORT bool boIdCriado;
}  // namespace Ger00401

// C accessors of the unit variables (names prefixed by their unit).
extern "C" {
GER004_EXPORT void* Ger00400_frmImposto(void);
GER004_EXPORT int Ger00400_boIdCriado(void);
GER004_EXPORT int Ger00400_boOpen(void);
GER004_EXPORT int Ger00400_boCheck(void);
GER004_EXPORT int Ger00400_boListaTodos(void);
GER004_EXPORT const char* Ger00400_stVeriAliq(void);
GER004_EXPORT void* Ger00401_frmListImposto(void);
GER004_EXPORT int Ger00401_boIdCriado(void);
}  // extern "C"
