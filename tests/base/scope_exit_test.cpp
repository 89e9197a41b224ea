/*
 * Checks that ScopeExit and ValueRollback do their work at the end of a scope, whether it is left
 * normally or by an exception. The tests run a body through runScope and look at variables
 * declared outside it, which survive the unwinding.
 */
#include "base/scope_exit.h"

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

// Runs body inside a scope; a body that raises is caught outside it.
void runScope(const std::function<void()>& body) {
  // Catches only the error type the bodies throw, so an exception of another type still fails the
  // test.
  try {
    body();
  } catch (const std::runtime_error&) {
  }
}

TEST(ScopeExit, RunsOnEveryWayOutUnlessReleased) {
  const struct {
    const char* what;
    bool raises;
    bool release;
    int expectedRuns;
  } cases[] = {
      {"normal exit", false, false, 1},
      {"exception", true, false, 1},
      {"released, normal exit", false, true, 0},
      {"released, exception", true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A count rather than a flag, so a guard that ran twice would show.
    int runs = 0;
    runScope([&] {
      ScopeExit guard([&runs] { ++runs; });
      EXPECT_EQ(runs, 0) << "ran before the scope ended";
      if (c.release) guard.release();
      if (c.raises) throw std::runtime_error("falha");
    });
    EXPECT_EQ(runs, c.expectedRuns);
  }
}

TEST(ValueRollback, HoldsTheValueForTheScopeAndRestoresTheOldOne) {
  for (const bool raises : {false, true}) {
    SCOPED_TRACE(raises ? "exception" : "normal exit");
    bool flag = false;
    std::string text = "antes";
    // Starts non-empty, so that an empty handler inside the scope proves the nullptr was put in
    // place and a filled one afterwards proves the restore.
    std::function<void()> handler = [] {};
    runScope([&] {
      ValueRollback flagGuard(flag, true);
      ValueRollback textGuard(text, "durante");
      ValueRollback detached(handler, nullptr);
      EXPECT_TRUE(flag);
      EXPECT_EQ(text, "durante");
      EXPECT_FALSE(handler);
      if (raises) throw std::runtime_error("falha");
    });
    EXPECT_FALSE(flag);
    EXPECT_EQ(text, "antes");
    EXPECT_TRUE(handler);
  }
}

TEST(ValueRollback, NestedGuardsUnwindInOrder) {
  int level = 0;
  {
    ValueRollback outer(level, 1);
    {
      ValueRollback inner(level, 2);
      EXPECT_EQ(level, 2);
    }
    EXPECT_EQ(level, 1);
  }
  EXPECT_EQ(level, 0);
}

}  // namespace
