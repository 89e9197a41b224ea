/*
 * Walks the arguments once, filling the options; whatever is not an option is taken as a script,
 * in the order given.
 */
#include "script/driver_options.h"

#include <charconv>
#include <stdexcept>

namespace ger::script {

namespace {

void parseServer(const std::string& value, DriverOptions& options) {
  // The last colon separates the port, so a host may contain colons itself: ::1:8080 gives host
  // ::1 and port 8080.
  const std::size_t colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    throw std::invalid_argument("--server espera HOST:PORTA, recebeu " + value);
  }
  unsigned port = 0;
  const char* begin = value.data() + colon + 1;
  const char* end = value.data() + value.size();
  const auto [last, error] = std::from_chars(begin, end, port);
  // from_chars stops at the first character that is no digit, so 80a is caught by last != end. An
  // empty port sets error, and 70000 parses but exceeds the range.
  if (error != std::errc() || last != end || port == 0 || port > 65535) {
    throw std::invalid_argument("--server: porta inválida em " + value);
  }
  options.serverHost = value.substr(0, colon);
  options.serverPort = static_cast<std::uint16_t>(port);
}

}  // namespace

const char* driverUsage() {
  return "uso: ger-script [--db URL] [--empty] [--server HOST:PORTA] SCRIPT...";
}

DriverOptions parseDriverOptions(const std::vector<std::string>& args) {
  DriverOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Taking the value advances i, so the loop does not read it again as an argument; arg still
    // names the option for the message.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(arg + " precisa de um valor");
      return args[++i];
    };
    if (arg == "--db") {
      options.databaseUrl = value();
    } else if (arg == "--empty") {
      options.schemaOnly = true;
    } else if (arg == "--server") {
      parseServer(value(), options);
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw std::invalid_argument("opção desconhecida: " + arg);
    } else {
      options.scripts.push_back(arg);
    }
  }
  if (options.scripts.empty()) throw std::invalid_argument("nenhum script indicado");
  return options;
}

}  // namespace ger::script
