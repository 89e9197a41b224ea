#pragma once
// The command model shared by every page of the register: which of the eight standard
// commands are usable for the data set the active page edits.

#include "dataset/data_set_types.h"

namespace ger::module {

// Enabled state of each command (menu entry and tool-bar button alike).
struct CommandStates {
  bool Incluir = false;
  bool Alterar = false;
  bool Excluir = false;
  bool Procurar = false;
  bool Imprimir = false;
  bool Verificar = false;
  bool Confirmar = false;
  bool Cancelar = false;

  bool operator==(const CommandStates&) const = default;
};

// The rule for a data set in `state`, `empty` or not. `alterarAllowed` is the page's own
// condition for Alterar. Procurar and Imprimir are the pair that needs a browsed, non-empty
// list; Verificar copies Procurar.
CommandStates CommandRule(TDataSetState state, bool empty, bool alterarAllowed = true);

// The rule of a person-type account list: Confirmar and Cancelar while it is edited, Alterar
// in browse even on an empty list, and no Incluir, Excluir, Procurar or Imprimir. Verificar is
// not part of it (the caller leaves it as it was).
CommandStates PersonTypeCommandRule(TDataSetState state);

}  // namespace ger::module
