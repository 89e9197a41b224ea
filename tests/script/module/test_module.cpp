// The entry point of the driver's test module, as a host calls it.

#include "test_form.h"
#include "ui/application.h"

namespace {

TfrmTeste* frmTeste = nullptr;

}  // namespace

extern "C" __attribute__((visibility("default"))) void CriaImposto() {
  if (!frmTeste) {
    Application->CreateForm(frmTeste);
    // The form frees itself when closed; the next call creates a new one.
    frmTeste->OnDestroy = [](TObject*) { frmTeste = nullptr; };
  }
  frmTeste->Show();
}
