#pragma once
// Reads the property an `expect NAME.PROPERTY` line names from a component, as the user sees
// it: texts of edits and lists, captions, states of check boxes and menu entries, colours,
// the active page, the selected field of a grid.

#include <stdexcept>
#include <string>

#include "script/script_value.h"

class TComponent;

namespace ger::script {

// The component has no such property (a check box has no ActivePage).
class PropertyUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// property is one of expectableProperties() in its canonical spelling.
ScriptValue readProperty(const TComponent& component, const std::string& property);

}  // namespace ger::script
