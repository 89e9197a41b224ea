/*
 * Derives the commands from the list's state alone; those not set keep the defaults of
 * CommandStates.
 */
#include "module/accounting/person_type_command_rule.h"

namespace ger::module {

CommandStates PersonTypeCommandRule(TDataSetState state) {
  CommandStates states;
  states.Confirmar = IsEditState(state);
  states.Cancelar = states.Confirmar;
  states.Alterar = state == TDataSetState::dsBrowse;
  return states;
}

}  // namespace ger::module
