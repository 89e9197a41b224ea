#pragma once
// The hourglass cursor for as long as a guard lives.

#include "base/scope_exit.h"
#include "ui/screen.h"

// Shows the hourglass until the returned guard goes; the default cursor comes back also when
// what runs under it fails.
//   const auto busy = showBusyCursor();
[[nodiscard]] inline auto showBusyCursor() {
  Screen->SetCursor(crHourGlass);
  return ScopeExit([] { Screen->SetCursor(crDefault); });
}
