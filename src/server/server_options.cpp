/*
 * Turns the command line into ServerOptions, throwing std::invalid_argument at the first thing
 * wrong. Options are read from left to right, and a repeated one overwrites the earlier value.
 * Whether the required ones are present is checked only after the loop, so their order is free.
 */
#include "server/server_options.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace ger::server {

const char* const kServerUsage =
    "uso: ger-appserver --db sqlite:ARQUIVO | --db postgresql://USUARIO@HOST:PORTA/BANCO "
    "--listen HOST:PORTA [--demo] [--key-file ARQUIVO] [--init] [--db-connections N] "
    "[--first-request-timeout SEGUNDOS] [--max-sessions N]";

namespace {

[[noreturn]] void fail(const std::string& message) {
  throw std::invalid_argument(message + "\n" + kServerUsage);
}

void parseListen(const std::string& text, ServerOptions& options) {
  // The last colon separates the port, so an IPv6 host can hold colons of its own: "[::1]:8080"
  // gives "[::1]" and "8080", and the brackets are then taken off.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) fail("--listen espera HOST:PORTA, recebeu \"" + text + "\".");
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string port = text.substr(colon + 1);
  // Wider than the 16-bit port, so that 70000 is read whole and refused; a direct cast would turn
  // it into 4464. Port 0 is accepted.
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value > 65535) {
    fail("Porta inválida em --listen: \"" + port + "\".");
  }
  options.listenHost = host;
  options.listenPort = static_cast<std::uint16_t>(value);
}

// A whole number from `minimum` up to `maximum`, the value of `option`.
std::size_t parseCount(const std::string& option, const std::string& text, std::size_t minimum,
                       std::size_t maximum) {
  std::size_t value = 0;
  // from_chars stops at the first character it cannot use, so `end` must be the end of the text:
  // "80x" is refused, and so is "-1", as no sign is read for an unsigned type.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < minimum ||
      value > maximum) {
    fail(option + " espera um número inteiro de " + std::to_string(minimum) + " a " +
         std::to_string(maximum) + ", recebeu \"" + text + "\".");
  }
  return value;
}

}  // namespace

std::size_t ServerOptions::defaultDatabaseConnections() {
  // The library may answer 0 when the number of cores is unknown; that counts as one core, giving
  // 2 connections, while 8 cores give 16.
  const unsigned cores = std::thread::hardware_concurrency();
  return 2 * static_cast<std::size_t>(cores > 0 ? cores : 1);
}

std::string readKeyFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::invalid_argument("Não foi possível ler o arquivo de chave \"" + path + "\".");
  std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
  // Line ends at the end of the file were removed above, so a file holding only a newline counts
  // as empty. Other white space is part of the key.
  if (key.empty()) throw std::invalid_argument("O arquivo de chave \"" + path + "\" está vazio.");
  return key;
}

ServerOptions parseServerOptions(const std::vector<std::string>& args) {
  ServerOptions options;
  bool listenGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves `i` on to the value, so the loop does not read it as an option. Whatever follows is
    // taken as the value, even a text that starts with "--".
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) fail("Falta o valor de " + arg + ".");
      return args[++i];
    };
    if (arg == "--db") {
      options.databaseUrl = value();
    } else if (arg == "--listen") {
      parseListen(value(), options);
      listenGiven = true;
    } else if (arg == "--demo") {
      options.demo = true;
    } else if (arg == "--init") {
      options.initOnly = true;
    } else if (arg == "--key-file") {
      try {
        options.key = readKeyFile(value());
      } catch (const std::invalid_argument& e) {
        // Raised again through fail() to add the usage text, which readKeyFile() leaves out.
        fail(e.what());
      }
    } else if (arg == "--db-connections") {
      options.databaseConnections = parseCount(arg, value(), 1, 10000);
    } else if (arg == "--first-request-timeout") {
      options.firstRequestTimeout = std::chrono::seconds(parseCount(arg, value(), 1, 86400));
    } else if (arg == "--max-sessions") {
      options.maxSessions = parseCount(arg, value(), 1, 100000);
    } else {
      fail("Opção desconhecida: \"" + arg + "\".");
    }
  }
  if (options.databaseUrl.empty()) fail("Informe o banco de dados com --db.");
  // With --init no listening address is required.
  if (!listenGiven && !options.initOnly) fail("Informe o endereço de escuta com --listen.");
  return options;
}

}  // namespace ger::server
