#pragma once
// The component library's wait animation for as long as a guard lives.

#include "base/scope_exit.h"
#include "brv/show_avi.h"

// Starts the animation over form (ActiveShowAvi) until the returned guard goes; it is removed
// (DeactiveShowAvi) also when what runs under it fails.
//   const auto wait = showWaitAnimation(Application->MainForm, taProcessando);
[[nodiscard]] inline auto showWaitAnimation(TForm* form, TTipoAvi kind) {
  ActiveShowAvi(form, kind);
  return ScopeExit([] { DeactiveShowAvi(); });
}
