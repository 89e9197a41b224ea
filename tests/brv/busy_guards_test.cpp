// The busy cursor and the wait animation are shown for as long as their guard lives and go
// however the work under them ends.
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "brv/busy_cursor.h"
#include "brv/wait_animation.h"
#include "support/headless_app.h"
#include "ui/screen.h"

namespace {

using BusyGuardsTest = ger::test::HeadlessAppTest;

// Each row runs its work with a guard alive, and the same check is asked again after the work has
// ended. Two rows return normally and two throw, so release is tested on both ways out.
TEST_F(BusyGuardsTest, ShownWhileTheGuardLivesAndGoneOnEveryWayOut) {
  const std::function<bool()> cursorBusy = [] { return Screen->Cursor() == crHourGlass; };
  // A wait counts as shown only while its start is the last record of the transcript. The empty
  // test comes first because back() on an empty transcript is undefined.
  const std::function<bool()> waitShown = [this] {
    return !dialogs().Transcript().empty() &&
           dialogs().Transcript().back().kind == DialogRecord::Kind::WaitStart;
  };
  const struct {
    const char* what;
    std::function<void()> underGuard;  // runs its check inside the guard
    const std::function<bool()>& shown;
  } guards[] = {
      {"busy cursor",
       [&] {
         // The guard needs a name: an unnamed temporary would be destroyed at the end of this
         // statement, before the check below.
         const auto busy = showBusyCursor();
         EXPECT_TRUE(cursorBusy());
       },
       cursorBusy},
      {"wait animation",
       [&] {
         const auto wait = showWaitAnimation(nullptr, taProcessando);
         EXPECT_TRUE(waitShown());
       },
       waitShown},
      {"busy cursor, failing work",
       [&] {
         const auto busy = showBusyCursor();
         EXPECT_TRUE(cursorBusy());
         throw std::runtime_error("falha");
       },
       cursorBusy},
      {"wait animation, failing work",
       [&] {
         const auto wait = showWaitAnimation(nullptr, taProcessando);
         EXPECT_TRUE(waitShown());
         throw std::runtime_error("falha");
       },
       waitShown},
  };
  for (const auto& guard : guards) {
    SCOPED_TRACE(guard.what);
    try {
      guard.underGuard();
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(guard.shown());
  }
  // The loop only shows that the hourglass is gone; this also requires the default cursor to be
  // back.
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

}  // namespace
