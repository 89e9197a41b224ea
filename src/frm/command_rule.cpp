/*
 * Turns a data set's state into command flags; all start false, so a state neither browsing nor
 * editing leaves each command off.
 */
#include "frm/command_rule.h"

CommandStates CommandRule(TDataSetState state, bool empty, bool alterarAllowed) {
  const bool browse = state == TDataSetState::dsBrowse;
  CommandStates states;
  states.Confirmar = IsEditState(state);
  states.Cancelar = states.Confirmar;
  states.Incluir = browse;
  states.Alterar = browse && !empty && alterarAllowed;
  states.Excluir = browse && !empty;
  states.Procurar = states.Excluir;
  states.Imprimir = states.Excluir;
  states.Verificar = states.Procurar;
  return states;
}
