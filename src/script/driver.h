#pragma once
// Driver: runs every script of the command line, each from a fresh start in a child process of
// its own (its own database copy, server and module state), and prints the failure lines and
// the closing line "N passed, M failed".

#include <iosfwd>

#include "script/driver_options.h"

namespace ger::script {

// Returns the exit status: 0 only when every script passed.
int runDriver(const DriverOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ger::script
