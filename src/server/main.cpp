// ger-appserver: the application server of the tax register.
//   ger-appserver --db URL --listen HOST:PORT [--demo] [--key-file FILE] [--init]
//                 [--db-connections N] [--first-request-timeout S] [--max-sessions N]
// The schema is created in an empty database; --demo loads the demonstration data into an
// empty one; --init stops after that set-up. While listening, the first line of the standard
// output is "listening on HOST:PORT" (the port actually bound, also when 0 was asked for).

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "base/exceptions.h"
#include "server/listener.h"
#include "server/server_log.h"
#include "server/server_options.h"
#include "sql/connection.h"
#include "sql/demo/demo_data.h"
#include "sql/schema.h"

namespace {

void prepareDatabase(const ger::server::ServerOptions& options) {
  auto db = ger::sql::openDatabase(options.databaseUrl);
  const auto created = ger::sql::createSchema(*db);
  if (!created.empty()) ger::server::logLine("esquema criado (" + std::to_string(created.size()) + " tabelas)");
  if (options.demo) {
    ger::server::logLine(ger::sql::loadDemoData(*db)
                             ? "dados de demonstração carregados"
                             : "o banco já contém dados; dados de demonstração não carregados");
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << ger::server::kServerUsage << "\n\n"
                << "  --db URL            banco de dados (SQLite ou PostgreSQL); o esquema é criado se faltar\n"
                << "  --listen HOST:PORTA endereço de escuta (porta 0: uma porta livre, informada na saída)\n"
                << "  --demo              carrega os dados de demonstração num banco vazio\n"
                << "  --key-file ARQUIVO  exige em cada pedido a chave guardada no arquivo\n"
                << "  --init              prepara o banco de dados e termina\n"
                << "  --db-connections N  conexões com o banco de dados, compartilhadas por todos os\n"
                << "                      clientes (padrão: o dobro dos núcleos, aqui "
                << ger::server::ServerOptions::defaultDatabaseConnections() << "); um pedido usa\n"
                << "                      uma só enquanto é executado e, se todas seguirem ocupadas\n"
                << "                      por 30 s, recebe \"Servidor ocupado; tente novamente.\"\n"
                << "  --first-request-timeout S\n"
                << "                      fecha a conexão que não enviar um pedido com a chave de\n"
                << "                      acesso em S segundos (padrão: 10)\n"
                << "  --max-sessions N    clientes conectados ao mesmo tempo (padrão: 256); uma\n"
                << "                      conexão ociosa com chave válida é mantida; além do limite,\n"
                << "                      novas conexões são fechadas e o fato é registrado\n";
      return 0;
    }
  }
  ger::server::ServerOptions options;
  try {
    options = ger::server::parseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << "ger-appserver: " << e.what() << '\n';
    return 2;
  }
  // SIGINT and SIGTERM are taken by a waiting thread (blocked here, before any other thread
  // exists, so that every thread inherits the mask); a peer that closes early must not kill
  // the process through SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    prepareDatabase(options);
    if (options.initOnly) {
      std::cout << "banco de dados pronto" << std::endl;
      return 0;
    }
    const std::string url = options.databaseUrl;
    ger::server::Listener listener(options, [url] { return ger::sql::openDatabase(url); });
    listener.open();
    std::cout << "listening on " << options.listenHost << ":" << listener.port() << std::endl;

    std::thread signals([&listener, stopSignals] {
      int received = 0;
      sigwait(&stopSignals, &received);
      ger::server::logLine("sinal recebido; encerrando");
      listener.stop();
    });
    listener.run();
    // run() only returns after stop(), which the signal thread calls.
    signals.join();
    return 0;
  } catch (const std::exception& e) {
    // The database URL is not echoed: a PostgreSQL URL may carry a password.
    std::cerr << "ger-appserver: " << e.what() << '\n';
    return 1;
  }
}
