/*
 * Turns ger-host's argument list into a HostOptions and holds the usage text. parseHostOptions
 * first reads the arguments one by one, then checks the combinations, and returns the first error
 * it meets; options may be partly filled by then, so use it only when nullopt comes back.
 */
#include "host/host_options.h"

std::string hostUsage() {
  return "uso: ger-host [--server HOST:PORTA] [--db URL] [--module ARQUIVO] [--no-open]\n"
         "                [--offscreen --screenshot ARQUIVO.png [--script ARQUIVO.script]]\n"
         "                [--offscreen --report ARQUIVO.pdf|ARQUIVO.csv]\n"
         "  --server HOST:PORTA  servidor de aplicação (padrão: configurações do sistema)\n"
         "  --db URL             banco das pesquisas (sqlite:ARQUIVO ou postgresql://...)\n"
         "  --module ARQUIVO     módulo libger004.so a carregar\n"
         "  --no-open            não abrir o cadastro de impostos ao iniciar\n"
         "  --offscreen          desenhar sem tela (plataforma offscreen)\n"
         "  --screenshot ARQUIVO abrir o cadastro, gravar a janela em PNG e sair\n"
         "  --script ARQUIVO     executar um script do ger-script antes da imagem\n"
         "  --report ARQUIVO     gravar a relação de impostos (todos, por código, todas as\n"
         "                       seções) em PDF ou CSV, pela extensão do arquivo, e sair\n";
}

std::optional<std::string> parseHostOptions(const std::vector<std::string>& args, HostOptions& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Taking a value moves i past it, so the loop does not read it as an option; when the value is
    // absent or empty, i stays and the error names the option.
    auto value = [&](std::string& target) -> std::optional<std::string> {
      if (i + 1 >= args.size() || args[i + 1].empty()) return "A opção " + a + " precisa de um valor.";
      target = args[++i];
      return std::nullopt;
    };
    std::optional<std::string> error;
    if (a == "--offscreen") options.offscreen = true;
    else if (a == "--no-open") options.openRegister = false;
    else if (a == "--help" || a == "-h") options.help = true;
    else if (a == "--screenshot") error = value(options.screenshot);
    else if (a == "--script") error = value(options.script);
    else if (a == "--report") error = value(options.report);
    else if (a == "--module") error = value(options.module);
    else if (a == "--server") error = value(options.server);
    else if (a == "--db") error = value(options.database);
    else error = "Opção desconhecida: " + a + ".";
    if (error) return error;
  }
  // Checked after the loop, so the order of the options on the command line does not matter.
  if (!options.script.empty() && options.screenshot.empty()) {
    return std::string("A opção --script só vale com --screenshot.");
  }
  if (!options.report.empty() && !options.screenshot.empty()) {
    return std::string("Use --report ou --screenshot, não os dois.");
  }
  if (!options.server.empty()) {
    // The last colon parts host from port; without one the port stays empty and is refused below.
    const auto colon = options.server.rfind(':');
    const std::string port = colon == std::string::npos ? std::string() : options.server.substr(colon + 1);
    // The tests run in this order because stoul throws on an empty or non-numeric text. Cutting
    // the port to six characters keeps it from overflowing: 99999999999 is read as 999999 and
    // refused as above 65535.
    if (colon == 0 || port.empty() || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(port.substr(0, 6)) == 0 || std::stoul(port.substr(0, 6)) > 65535) {
      return "Servidor inválido: " + options.server + " (use HOST:PORTA, por exemplo 127.0.0.1:7400).";
    }
  }
  return std::nullopt;
}
