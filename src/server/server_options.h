#pragma once
// Settings of one application-server process, and their command line:
//   ger-appserver --db sqlite:PATH | --db postgresql://USER@HOST:PORT/DB
//                 --listen HOST:PORT [--demo] [--key-file FILE] [--init]
//                 [--db-connections N] [--first-request-timeout S] [--max-sessions N]

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ger::server {

struct ServerOptions {
  std::string databaseUrl;
  std::string listenHost = "127.0.0.1";
  std::uint16_t listenPort = 0;  // 0: any free port (printed at start)
  bool demo = false;             // load the demo data into an empty database
  bool initOnly = false;         // set the database up and exit without listening
  std::optional<std::string> key;  // from --key-file; never logged or shown
  // An incomplete frame (or an unread reply) older than this drops the connection.
  std::chrono::milliseconds ioTimeout{std::chrono::seconds(30)};
  // Client connections served at once; further ones are closed at once (and logged). An
  // authenticated connection is kept however long it stays idle: desktops stay connected.
  std::size_t maxSessions = 256;
  // Database connections shared by all sessions; a request takes one only after its key was
  // checked, for as long as it runs.
  std::size_t databaseConnections = defaultDatabaseConnections();
  // How long a request waits for a free database connection before it is answered "Servidor
  // ocupado; tente novamente.".
  std::chrono::milliseconds connectionWait{std::chrono::seconds(30)};
  // A connection that has not sent a request with the right key within this time is closed.
  std::chrono::milliseconds firstRequestTimeout{std::chrono::seconds(10)};

  // Twice the cores: requests spend part of their time off the processor, waiting for the
  // database's disk or locks.
  static std::size_t defaultDatabaseConnections();
};

// Parses the arguments after the program name. Raises std::invalid_argument with a Portuguese
// message that includes the usage line.
ServerOptions parseServerOptions(const std::vector<std::string>& args);

// The key held in a key file: its content without trailing line breaks. Raises
// std::invalid_argument when the file cannot be read or holds no key; the message never quotes
// the file's content.
std::string readKeyFile(const std::string& path);

extern const char* const kServerUsage;

}  // namespace ger::server
