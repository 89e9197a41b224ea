#pragma once
// Finds what a script names: a component of the active form first, then of every form of the
// application (the register and its launcher), the forms themselves included.

#include <string_view>

class TComponent;
class TForm;

namespace ger::script {

struct FoundComponent {
  TComponent* component = nullptr;
  // The form the component lies on (the form itself for a form).
  TForm* form = nullptr;
};

// Nothing found gives an empty result. Names match without regard to case.
FoundComponent findComponent(std::string_view name);

}  // namespace ger::script
