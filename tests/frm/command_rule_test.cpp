/*
 * Checks the rule that maps a data-set state, an emptiness flag and a page's permission for
 * Alterar to the set of enabled commands. Each case is compared as a whole, so one wrong flag
 * fails it.
 */
#include "frm/command_rule.h"

#include <gtest/gtest.h>

namespace ger::module::test {

namespace {

using S = TDataSetState;

struct RuleCase {
  const char* name;
  TDataSetState state;
  bool empty;
  bool alterarAllowed;
  CommandStates expected;
};

// The flags are positional and must follow the member order of CommandStates: browse fills the
// fourth to sixth and conf the last two.
CommandStates states(bool inc, bool alt, bool exc, bool browse, bool conf) {
  return {inc, alt, exc, browse, browse, browse, conf, conf};
}

TEST(CommandRule, FollowsStateEmptinessAndPageCondition) {
  const RuleCase cases[] = {
      {"browse with rows", S::dsBrowse, false, true, states(true, true, true, true, false)},
      {"browse, empty list", S::dsBrowse, true, true, states(true, false, false, false, false)},
      {"browse, page forbids Alterar", S::dsBrowse, false, false,
       states(true, false, true, true, false)},
      {"edit", S::dsEdit, false, true, states(false, false, false, false, true)},
      {"insert into an empty list", S::dsInsert, false, true,
       states(false, false, false, false, true)},
      {"inactive", S::dsInactive, true, true, states(false, false, false, false, false)},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CommandRule(c.state, c.empty, c.alterarAllowed), c.expected);
  }
}

}  // namespace

}  // namespace ger::module::test
