/*
 * Looks a name up on the active form and then on each form in the application's list, stopping at
 * the first match.
 */
#include "script/component_finder.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/sysutils.h"
#include "ui/application.h"
#include "ui/form.h"

namespace ger::script {

namespace {

FoundComponent findOn(TForm* form, std::string_view name) {
  // A null form counts as no match, so the caller can pass ActiveForm() on unchecked.
  if (!form) return {};
  if (SameText(form->Name, name)) return {form, form};
  if (TComponent* component = form->FindComponent(name)) return {component, form};
  return {};
}

}  // namespace

FoundComponent findComponent(std::string_view name) {
  if (!Application) return {};
  if (FoundComponent found = findOn(Application->ActiveForm(), name); found.component) {
    return found;
  }
  for (TForm* form : Application->Forms()) {
    if (FoundComponent found = findOn(form, name); found.component) return found;
  }
  return {};
}

}  // namespace ger::script
