// ger-script: runs scripts of user actions and expectations against the register module.

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "script/driver.h"
#include "script/driver_options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ger::script::DriverOptions options;
  try {
    options = ger::script::parseDriverOptions(args);
  } catch (const std::invalid_argument& error) {
    std::cerr << "ger-script: " << error.what() << "\n" << ger::script::driverUsage() << "\n";
    return 2;
  }
  return ger::script::runDriver(options, std::cout, std::cerr);
}
