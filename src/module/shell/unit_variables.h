#pragma once
// The module's unit variables. They live for as long as the module is loaded and are exported
// both as C++ variables and through C accessors that a host reads with dlsym.

#include <string>

namespace ger::module {
class TfrmImposto;
class TfrmListImposto;
}  // namespace ger::module

// The tax register unit.
namespace Ger00400 {
extern ger::module::TfrmImposto* frmImposto;  // the one register form, set by the first CriaImposto
extern bool boIdCriado;          // the form exists (from its creation until it is closed)
extern bool boOpen;              // the form's own data loading is running: dependent lists
                                 // leave the command enabling alone
extern bool boCheck;             // the "Utiliza Município" check boxes may act on a click
extern bool boListaTodos;        // kept for the host; not read by the module
extern std::string stVeriAliq;   // kept for the host; emptied when the module is unloaded
}  // namespace Ger00400

// The tax list report unit.
namespace Ger00401 {
extern ger::module::TfrmListImposto* frmListImposto;
extern bool boIdCriado;
}  // namespace Ger00401

#define GER004_EXPORT extern "C" __attribute__((visibility("default")))

// C accessors of the unit variables (names prefixed by their unit).
GER004_EXPORT void* Ger00400_frmImposto(void);
GER004_EXPORT int Ger00400_boIdCriado(void);
GER004_EXPORT int Ger00400_boOpen(void);
GER004_EXPORT int Ger00400_boCheck(void);
GER004_EXPORT int Ger00400_boListaTodos(void);
GER004_EXPORT const char* Ger00400_stVeriAliq(void);
GER004_EXPORT void* Ger00401_frmListImposto(void);
GER004_EXPORT int Ger00401_boIdCriado(void);
