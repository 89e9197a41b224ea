/*
 * Defines the storage and starting values of the two units' variables, and the plain C functions
 * that read them afresh on each call: form pointers come out untyped, flags as 0 or 1.
 */
#include "module/shell/unit_variables.h"

namespace Ger00400 {
ger::module::TfrmImposto* frmImposto = nullptr;
bool boIdCriado = false;
bool boOpen = false;
bool boCheck = false;
bool boListaTodos = true;
std::string stVeriAliq;
}  // namespace Ger00400

namespace Ger00401 {
ger::module::TfrmListImposto* frmListImposto = nullptr;
bool boIdCriado = false;
}  // namespace Ger00401

namespace {

// Runs when the module is unloaded, before the variables themselves go away.
struct UnitFinalization {
  ~UnitFinalization() { Ger00400::stVeriAliq.clear(); }
} finalization;

}  // namespace

void* Ger00400_frmImposto(void) { return Ger00400::frmImposto; }
int Ger00400_boIdCriado(void) { return Ger00400::boIdCriado ? 1 : 0; }
int Ger00400_boOpen(void) { return Ger00400::boOpen ? 1 : 0; }
int Ger00400_boCheck(void) { return Ger00400::boCheck ? 1 : 0; }
int Ger00400_boListaTodos(void) { return Ger00400::boListaTodos ? 1 : 0; }
// The returned pointer looks into the string itself: a later change to stVeriAliq can invalidate
// it, so copy the text to keep it.
const char* Ger00400_stVeriAliq(void) { return Ger00400::stVeriAliq.c_str(); }
void* Ger00401_frmListImposto(void) { return Ger00401::frmListImposto; }
int Ger00401_boIdCriado(void) { return Ger00401::boIdCriado ? 1 : 0; }
