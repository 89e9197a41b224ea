/*
 * Builds the client settings in three layers: defaults, the settings file, then environment
 * variables, each overriding the one before. File lines and variables both end in the same apply
 * function, so they obey the same checks, and a text naming the source travels along for the error
 * messages. The environment is reached through a reader function, which lets a caller supply its
 * own. The server key is not loaded with the settings, which hold only its path; ReadServerKeyFile
 * reads it on request.
 */
#include "brv/borvane_settings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/exceptions.h"
#include "brv/consiste.h"

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset. With XDG_DATA_HOME=/d the folder is
// /d/impostos; without either variable it is relative to the working directory.
std::filesystem::path defaultDataFolder(const EnvironmentReader& env) {
  if (auto data = env("XDG_DATA_HOME"); data && !data->empty()) return fs::path(*data) / "impostos";
  if (auto home = env("HOME"); home && !home->empty()) {
    return fs::path(*home) / ".local" / "share" / "impostos";
  }
  return fs::path("impostos");
}

std::uint16_t parsePort(const std::string& text, const std::string& where) {
  const std::string value = AllTrim(text);
  // Only plain digits are accepted, so "+80" and "0x50" are refused, and the five-digit limit
  // keeps strtol from overflowing. A text that fails leaves port at 0, which the range check
  // rejects along with values such as 70000.
  bool digits = !value.empty() && value.size() <= 5;
  for (char c : value) digits = digits && c >= '0' && c <= '9';
  const long port = digits ? std::strtol(value.c_str(), nullptr, 10) : 0;
  if (port < 1 || port > 65535) {
    throw EInvalidOperation("Configuração inválida (" + where + "): a porta do servidor deve ser "
                            "um número de 1 a 65535.");
  }
  return static_cast<std::uint16_t>(port);
}

bool parseSwitch(const std::string& text, const std::string& where) {
  // The comparison is case sensitive: "on" is accepted and "ON" throws.
  const std::string value = AllTrim(text);
  if (value == "on" || value == "1" || value == "true" || value == "sim") return true;
  if (value == "off" || value == "0" || value == "false" || value == "nao" || value == "não") {
    return false;
  }
  throw EInvalidOperation("Configuração inválida (" + where + "): use on ou off.");
}

void nonEmpty(const std::string& value, const std::string& where) {
  if (EmptyString(value)) {
    throw EInvalidOperation("Configuração inválida (" + where + "): o valor está vazio.");
  }
}

// Applies one setting by its file key; false for an unknown key.
bool apply(BorvaneSettings& settings, const std::string& key, const std::string& value,
           const std::string& where) {
  if (key == "server_host") {
    nonEmpty(value, where);
    settings.serverHost = AllTrim(value);
  } else if (key == "server_port") {
    settings.serverPort = parsePort(value, where);
  } else if (key == "database") {
    nonEmpty(value, where);
    settings.databaseUrl = AllTrim(value);
  } else if (key == "account_picture") {
    nonEmpty(value, where);
    settings.accountPicture = AllTrim(value);
  } else if (key == "key_file") {
    // An empty value is allowed here, unlike for the host or the database: it clears a path set by
    // an earlier layer, and ServerKey then returns nothing.
    settings.keyFile = AllTrim(value);
  } else if (key == "local_cache") {
    settings.localCache = parseSwitch(value, where);
  } else if (key == "user") {
    settings.user = AllTrim(value);
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::string LoginName() {
  // The effective user id is looked up in the password database, so the USER variable has no
  // influence. An id without an entry gives a null pointer.
  const struct passwd* entry = ::getpwuid(::geteuid());
  return entry && entry->pw_name ? std::string(entry->pw_name) : std::string();
}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

fs::path BorvaneConfigPath(const EnvironmentReader& env) {
  if (auto path = env("IMPOSTOS_CONFIG"); path && !path->empty()) return fs::path(*path);
  if (auto config = env("XDG_CONFIG_HOME"); config && !config->empty()) {
    return fs::path(*config) / "impostos" / "impostos.conf";
  }
  if (auto home = env("HOME"); home && !home->empty()) {
    return fs::path(*home) / ".config" / "impostos" / "impostos.conf";
  }
  return fs::path("impostos.conf");
}

BorvaneSettings LoadBorvaneSettings(const EnvironmentReader& env) {
  return LoadBorvaneSettings(BorvaneConfigPath(env), env);
}

BorvaneSettings LoadBorvaneSettings(const fs::path& file, const EnvironmentReader& env) {
  BorvaneSettings settings;
  // These two defaults depend on the environment and the system user, so they are set here and not
  // in the struct; they must come before the file is read or they would overwrite its values.
  settings.databaseUrl = "sqlite:" + (defaultDataFolder(env) / "impostos.db").string();
  settings.user = LoginName();

  std::ifstream in(file);
  std::string line;
  int number = 0;
  // A file that cannot be opened skips the loop and leaves the defaults. When a key is repeated,
  // its last line wins.
  while (in && std::getline(in, line)) {
    ++number;
    const std::string trimmed = AllTrim(line);
    // A # starts a comment only at the beginning of a line; after a value it belongs to the value.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const std::string where = file.string() + ", linha " + std::to_string(number);
    // Only the first equals sign separates, so a value may contain more of them:
    // "database=sqlite:a=b.db" gives the value "sqlite:a=b.db".
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string::npos) {
      throw EInvalidOperation("Configuração inválida (" + where +
                              "): escreva cada opção como chave=valor.");
    }
    const std::string key = AllTrim(trimmed.substr(0, equals));
    if (!apply(settings, key, trimmed.substr(equals + 1), where)) {
      throw EInvalidOperation("Configuração inválida (" + where + "): a opção '" + key +
                              "' não existe.");
    }
  }

  static const std::pair<const char*, const char*> overrides[] = {
      {"IMPOSTOS_SERVER_HOST", "server_host"},
      {"IMPOSTOS_SERVER_PORT", "server_port"},
      {"IMPOSTOS_DB", "database"},
      {"IMPOSTOS_ACCOUNT_PICTURE", "account_picture"},
      {"IMPOSTOS_KEY_FILE", "key_file"},
      {"IMPOSTOS_LOCAL_CACHE", "local_cache"},
      {"IMPOSTOS_USER", "user"},
  };
  for (const auto& [variable, key] : overrides) {
    // The result of apply can be ignored because every key in the table is one it knows; a new row
    // needs its branch there too. A variable that is set but empty is still applied, so an empty
    // IMPOSTOS_SERVER_HOST throws.
    if (auto value = env(variable)) apply(settings, key, *value, std::string("variável ") + variable);
  }
  return settings;
}

std::string ReadServerKeyFile(const fs::path& file) {
  struct stat info {};
  // stat follows symbolic links, so the type and permissions checked are those of the target.
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    throw EInvalidOperation("O arquivo de chave do servidor '" + file.string() +
                            "' não foi encontrado. Verifique a opção key_file da configuração.");
  }
  // Any permission bit for group or others is enough to refuse: 0640 and 0601 fail, 0600 and 0400
  // pass.
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    throw EInvalidOperation("O arquivo de chave do servidor '" + file.string() +
                            "' pode ser lido por outros usuários. Restrinja-o ao dono "
                            "(chmod 600) e tente novamente.");
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  // Only line breaks are stripped from the end, so "abc\r\n" becomes "abc" but a trailing space
  // stays part of the key.
  std::string key = content.str();
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
  if (!in || key.empty()) {
    throw EInvalidOperation("O arquivo de chave do servidor '" + file.string() +
                            "' está vazio ou não pôde ser lido.");
  }
  return key;
}
