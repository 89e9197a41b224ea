#pragma once
// The rule of the eight standard commands: which are usable for the data set that the active
// page edits. The standard form applies it to its own data set; a derived form applies it, or
// its page's own variant, to the list that its active page edits.

#include "dataset/data_set_types.h"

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

// Browse: Incluir, and with records Alterar, Excluir and the three browse commands; edit or
// insert: Confirmar and Cancelar; closed: nothing. `alterarAllowed` is a page's own condition
// for Alterar. Procurar and Imprimir are the pair that needs a browsed, non-empty list;
// Verificar copies Procurar.
CommandStates CommandRule(TDataSetState state, bool empty, bool alterarAllowed = true);
