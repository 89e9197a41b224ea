/*
 * Pins down how named SQL parameters become numbered ones and how a caller's values are matched to
 * them. Rewriting yields the text with $1, $2 and the list of names; the lookups then find values
 * by name, singly or as a list of indexes, ignoring letter case and a leading colon.
 */
#include "sql/named_parameters.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"

namespace ger::sql {
namespace {

struct RewriteCase {
  const char* sql;
  const char* text;
  // Entry i is the name behind $(i + 1), spelled as at its first appearance.
  std::vector<std::string> names;
};

TEST(RewriteNamedParameters, RewritesOnlyRealParameters) {
  // Quoted text, comments, :: casts and a colon before a digit or blank stay untouched. The
  // doubled quote in 'it''s :P_X' keeps the literal open, and a literal never closed runs to the
  // end of the text.
  const RewriteCase cases[] = {
      {"SELECT 1", "SELECT 1", {}},
      {"SELECT CDIMPOSAPUR FROM IMPOSTO WHERE (CDIMPOSTO = :P_CDIMPOSTO)",
       "SELECT CDIMPOSAPUR FROM IMPOSTO WHERE (CDIMPOSTO = $1)", {"P_CDIMPOSTO"}},
      // The same name twice is one parameter; letter case does not make another one.
      {"WHERE ((A = :P_A) OR (:P_T = 'T')) AND B = :p_a",
       "WHERE ((A = $1) OR ($2 = 'T')) AND B = $1", {"P_A", "P_T"}},
      {"SELECT ':P_X', \"a:b\" FROM T WHERE C = :P_Y", "SELECT ':P_X', \"a:b\" FROM T WHERE C = $1",
       {"P_Y"}},
      {"SELECT 'it''s :P_X' || :P_Y", "SELECT 'it''s :P_X' || $1", {"P_Y"}},
      {"SELECT :P_A::text, x::int", "SELECT $1::text, x::int", {"P_A"}},
      {"SELECT 1 -- :P_A\n, :P_B /* :P_C */", "SELECT 1 -- :P_A\n, $1 /* :P_C */", {"P_B"}},
      {"SELECT :1, : P_A, :_X9", "SELECT :1, : P_A, $1", {"_X9"}},
      {"SELECT 'open :P_A", "SELECT 'open :P_A", {}},
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.sql);
    const PositionalSql out = rewriteNamedParameters(c.sql);
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(out.names, c.names);
  }
}

TEST(ParameterValue, FindsByNameWithOrWithoutColonInAnyCase) {
  const Params params = {{"P_CDIMPOSTO", "01"}, {":p_todos", "T"}};
  EXPECT_EQ(parameterValue(params, ":P_CDIMPOSTO").string(), "01");
  EXPECT_EQ(parameterValue(params, "p_cdimposto").string(), "01");
  EXPECT_EQ(parameterValue(params, "P_TODOS").string(), "T");
}

TEST(ParameterValue, MissingOrDoubledParameterIsAnErrorNamingIt) {
  // P_B and p_b count as the same name, so asking for P_B is ambiguous and must fail rather than
  // pick 2 or 3.
  const Params params = {{"P_A", 1}, {"P_B", 2}, {"p_b", 3}};
  for (const char* name : {"P_MISSING", "P_B"}) {
    SCOPED_TRACE(name);
    try {
      parameterValue(params, name);
      FAIL() << "no error";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

// A statement runs many times; each run must find its own values, however the caller orders
// or spells them, also after a run that failed.
TEST(ParameterSlots, EveryRunFindsItsValuesByName) {
  struct Run {
    Params params;
    // Entry i is the index in params of the value for the i-th name: with P_B passed first and P_A
    // second, the names P_A, P_B give {1, 0}.
    std::vector<std::size_t> slots;  // empty: the run fails naming `missing`
    const char* missing;
  };
  const Run runs[] = {
      {{{"P_A", 1}, {"P_B", 2}}, {0, 1}, ""},
      {{{"P_A", 3}, {"P_B", 4}}, {0, 1}, ""},
      {{{"P_B", 1}, {"P_A", 2}}, {1, 0}, ""},
      {{{"p_b", 1}, {":p_a", 2}}, {1, 0}, ""},
      {{{"P_A", 1}, {"P_X", 2}}, {}, "P_B"},
      {{{"P_X", 1}, {"P_A", 2}, {"P_B", 3}}, {1, 2}, ""},
      {{{"P_X", 1}, {"P_A", 2}, {"p_a", 3}}, {}, "P_A"},
      {{{"P_X", 1}, {"P_A", 2}, {"P_B", 3}}, {1, 2}, ""},
  };
  // One object serves all runs in order, so neither the layout of an earlier call nor a failed
  // call may affect the next result.
  ParameterSlots slots({":P_A", ":P_B"});
  int n = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE("run " + std::to_string(++n));
    if (run.slots.empty()) {
      try {
        slots.resolve(run.params);
        FAIL() << "no error";
      } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find(run.missing), std::string::npos) << e.what();
      }
    } else {
      EXPECT_EQ(slots.resolve(run.params), run.slots);
    }
  }
}

}  // namespace
}  // namespace ger::sql
