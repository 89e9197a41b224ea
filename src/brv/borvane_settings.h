#pragma once
// The suite's client settings: where the application server listens, which database the
// lookups use, the chart-of-accounts picture, the server key file and the lookup cache.
// They come from a plain "key=value" file, then from environment variables that override it.
//
//   file                      environment                 default
//   server_host               IMPOSTOS_SERVER_HOST        127.0.0.1
//   server_port               IMPOSTOS_SERVER_PORT        7400
//   database                  IMPOSTOS_DB                 sqlite:<data folder>/impostos.db
//   account_picture           IMPOSTOS_ACCOUNT_PICTURE    9.9.9.99.999
//   key_file                  IMPOSTOS_KEY_FILE           (none: requests carry no key)
//   local_cache               IMPOSTOS_LOCAL_CACHE        on   (on/off)
//
// The file is IMPOSTOS_CONFIG when set, else $XDG_CONFIG_HOME/impostos/impostos.conf, else
// ~/.config/impostos/impostos.conf; a missing file leaves the defaults.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct BorvaneSettings {
  std::string serverHost = "127.0.0.1";
  std::uint16_t serverPort = 7400;
  std::string databaseUrl;
  std::string accountPicture = "9.9.9.99.999";
  std::string keyFile;
  bool localCache = true;
  // The name this desktop reports for its user (option `user`, variable IMPOSTOS_USER); by
  // default the login name of the operating-system user. Not an authenticated identity.
  std::string user;
};

// The login name of the operating-system user running this process; empty when it has none.
std::string LoginName();

// Reads one environment variable; nothing when unset. Tests pass their own.
using EnvironmentReader = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> ProcessEnvironment(const std::string& name);

// The settings file to read.
std::filesystem::path BorvaneConfigPath(const EnvironmentReader& env = ProcessEnvironment);

// Defaults, then the file, then the environment. A malformed line, an unknown key or a value
// that is not valid raises EInvalidOperation naming the file and line (or the variable).
BorvaneSettings LoadBorvaneSettings(const EnvironmentReader& env = ProcessEnvironment);
// The same from a given file (which may be missing).
BorvaneSettings LoadBorvaneSettings(const std::filesystem::path& file,
                                    const EnvironmentReader& env);

// The contents of the server key file, without a trailing line break. A file that its group
// or other users may read is refused (EInvalidOperation telling how to fix it), and so is a
// missing or empty one. The key itself never appears in a message.
std::string ReadServerKeyFile(const std::filesystem::path& file);
