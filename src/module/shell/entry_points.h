#pragma once
// The entry points a host calls, with C linkage so that it finds them with dlsym.

#include "module/shell/module_export.h"
#include "module/shell/unit_variables.h"

extern "C" {
// Opens the tax register: creates the one form on the first call, then shows it in its
// normal window state.
GER004_EXPORT void CriaImposto(void);
// The same as CriaImposto.
GER004_EXPORT void IniProc(void);
// Opens the launcher of the printed list of taxes.
GER004_EXPORT void CriaListImposto(void);
// Opens the tax register on the tax of code `cdImposto` and on its page named `pagina` (such as
// "tshBaseCalc"; the record page when the name is no page of the register or the page is not
// available). A tax that does not exist, or a tax being edited, leaves the register as it is.
GER004_EXPORT void AbreImposto(const char* cdImposto, const char* pagina);
// Opens the history of changes of the register's current tax (the register must be open).
GER004_EXPORT void CriaHistImposto(void);
}  // extern "C"
