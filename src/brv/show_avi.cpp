#include "brv/show_avi.h"

#include <string>

#include "ui/application.h"
#include "ui/dialog_service.h"

namespace {

// A flag, not a counter: after nested starts, the first stop ends the animation.
bool waitShown = false;

const char* kindName(TTipoAvi kind) {
  switch (kind) {
    case taPesquisando: return "pesquisando";
    case taCopiando: return "copiando";
    case taImprimindo: return "imprimindo";
    case taProcessando: break;
  }
  return "processando";
}

}  // namespace

void ActiveShowAvi(TForm* form, TTipoAvi kind) {
  (void)form;
  if (waitShown || !Application) return;
  Application->Dialogs().StartWait(kindName(kind));
  // Set only once StartWait has returned, so a start that throws does not block the next one.
  waitShown = true;
}

void DeactiveShowAvi() {
  if (!waitShown || !Application) return;
  waitShown = false;
  Application->Dialogs().StopWait();
}
