#pragma once
// The command rule of a person-type account list.

#include "frm/command_rule.h"

namespace ger::module {

// Confirmar and Cancelar while the list is edited, Alterar in browse even on an empty list (it
// starts the kind's row), and no Incluir, Excluir, Procurar or Imprimir. Verificar is not part
// of it (the caller leaves it as it was).
CommandStates PersonTypeCommandRule(TDataSetState state);

}  // namespace ger::module
