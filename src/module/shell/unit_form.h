#pragma once
// How an entry point brings up the one form of its unit.

#include "base/scope_exit.h"
#include "ui/application.h"

namespace ger::module {

// Creates the unit's form through the application unless `created` says it exists, and raises
// the flag once the creation has succeeded. A form whose creation fails after it was made (its
// OnCreate raised: no server, say) is freed, so that no half-made form stays with the
// application and the next call starts afresh.
template <class Form>
void CreateUnitForm(Form*& form, bool& created) {
  if (created) return;
  // A form closed earlier has been disposed of; its pointer is stale.
  form = nullptr;
  ScopeExit discardHalfMade([&form] {
    delete form;
    form = nullptr;
  });
  Application->CreateForm(form);
  discardHalfMade.release();
  created = true;
}

}  // namespace ger::module
