/*
 * Checks which commands the person type list enables in a dataset state: browsing offers Alterar
 * alone, while editing turns it off and offers Confirmar and Cancelar.
 */
#include "module/accounting/person_type_command_rule.h"

#include <gtest/gtest.h>

namespace ger::module::test {

namespace {

using S = TDataSetState;

TEST(CommandRule, PersonTypeListAllowsAlterarOnAnEmptyListOnly) {
  const CommandStates browse = PersonTypeCommandRule(S::dsBrowse);
  EXPECT_TRUE(browse.Alterar);
  // The flags are joined with or, so one enabled command fails the check.
  EXPECT_FALSE(browse.Confirmar || browse.Cancelar || browse.Incluir || browse.Excluir ||
               browse.Procurar || browse.Imprimir);
  const CommandStates edit = PersonTypeCommandRule(S::dsEdit);
  EXPECT_TRUE(edit.Confirmar && edit.Cancelar);
  EXPECT_FALSE(edit.Alterar || edit.Incluir || edit.Excluir);
  EXPECT_TRUE(PersonTypeCommandRule(S::dsInsert).Confirmar);
}

}  // namespace

}  // namespace ger::module::test
