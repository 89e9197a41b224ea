#pragma once
// BusyCursor: the hourglass for as long as it lives; the default cursor comes back also when
// what runs under it fails.

#include "ui/screen.h"

namespace ger::module {

class BusyCursor {
 public:
  BusyCursor() { Screen->SetCursor(crHourGlass); }
  ~BusyCursor() { Screen->SetCursor(crDefault); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace ger::module
