/*
 * Checks how settings come together: the environment decides where the file is, built-in defaults
 * fill what the file leaves out, and environment variables win over both. The tests pass in their
 * own environment reader over a map, so they do not depend on the variables of the machine. The
 * later tests cover the server key file and the unit functions, which read whatever SetSettings
 * stored last.
 */
#include "brv/borvane_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "base/exceptions.h"
#include "brv/borvane.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class BorvaneSettingsTest : public ::testing::Test {
 protected:
  // The reader looks into vars at the time of the call, so a test can change vars and simply ask
  // again. An absent name gives nullopt, which is distinct from an empty value.
  EnvironmentReader env() {
    return [this](const std::string& name) -> std::optional<std::string> {
      auto it = vars.find(name);
      if (it == vars.end()) return std::nullopt;
      return it->second;
    };
  }
  // Permissions are set explicitly after writing, so the umask has no say. The default is 600,
  // which ReadServerKeyFile accepts.
  fs::path writeFile(const std::string& name, const std::string& content,
                     fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
    const fs::path path = dir.path() / name;
    std::ofstream(path) << content;
    fs::permissions(path, perms);
    return path;
  }
  ger::test::TempDir dir;
  std::map<std::string, std::string> vars{{"HOME", "/home/fiscal"}};
};

TEST_F(BorvaneSettingsTest, ConfigPathFollowsTheEnvironment) {
  // The places are tried from general to specific: HOME gets .config added, XDG_CONFIG_HOME
  // replaces that directory, and IMPOSTOS_CONFIG names the complete file and wins over both.
  EXPECT_EQ(BorvaneConfigPath(env()), fs::path("/home/fiscal/.config/impostos/impostos.conf"));
  vars["XDG_CONFIG_HOME"] = "/cfg";
  EXPECT_EQ(BorvaneConfigPath(env()), fs::path("/cfg/impostos/impostos.conf"));
  vars["IMPOSTOS_CONFIG"] = "/etc/impostos.conf";
  EXPECT_EQ(BorvaneConfigPath(env()), fs::path("/etc/impostos.conf"));
}

TEST_F(BorvaneSettingsTest, DefaultsThenFileThenEnvironment) {
  // A missing file is no error and yields the defaults; the database path among them is built from
  // HOME.
  const BorvaneSettings defaults = LoadBorvaneSettings(dir.path() / "missing.conf", env());
  EXPECT_EQ(defaults.serverHost, "127.0.0.1");
  EXPECT_EQ(defaults.serverPort, 7400);
  EXPECT_EQ(defaults.accountPicture, "9.9.9.99.999");
  EXPECT_EQ(defaults.databaseUrl, "sqlite:/home/fiscal/.local/share/impostos/impostos.db");
  EXPECT_TRUE(defaults.keyFile.empty());
  EXPECT_TRUE(defaults.localCache);
  EXPECT_EQ(defaults.user, LoginName());
  EXPECT_FALSE(defaults.user.empty());

  // The text also covers a comment line, an empty line and blanks around the equals sign, which do
  // not become part of the value.
  const fs::path file = writeFile("impostos.conf",
                                  "# servidor da filial\n"
                                  "server_host = 10.0.0.5\n"
                                  "server_port=7500\n"
                                  "\n"
                                  "database=postgresql://fiscal@10.0.0.5:5432/ger\n"
                                  "account_picture=9.99.999\n"
                                  "local_cache=off\n"
                                  "user = maria.silva\n");
  BorvaneSettings fromFile = LoadBorvaneSettings(file, env());
  EXPECT_EQ(fromFile.serverHost, "10.0.0.5");
  EXPECT_EQ(fromFile.serverPort, 7500);
  EXPECT_EQ(fromFile.databaseUrl, "postgresql://fiscal@10.0.0.5:5432/ger");
  EXPECT_EQ(fromFile.accountPicture, "9.99.999");
  EXPECT_FALSE(fromFile.localCache);
  EXPECT_EQ(fromFile.user, "maria.silva");

  // Each variable contradicts the file or fills in what it lacks; "on" must turn back on what the
  // file turned off.
  vars["IMPOSTOS_SERVER_HOST"] = "127.0.0.1";
  vars["IMPOSTOS_SERVER_PORT"] = "41234";
  vars["IMPOSTOS_DB"] = "sqlite:/tmp/x.db";
  vars["IMPOSTOS_ACCOUNT_PICTURE"] = "9.9.99";
  vars["IMPOSTOS_KEY_FILE"] = "/k";
  vars["IMPOSTOS_LOCAL_CACHE"] = "on";
  vars["IMPOSTOS_USER"] = "joão";
  const BorvaneSettings overridden = LoadBorvaneSettings(file, env());
  EXPECT_EQ(overridden.serverHost, "127.0.0.1");
  EXPECT_EQ(overridden.serverPort, 41234);
  EXPECT_EQ(overridden.databaseUrl, "sqlite:/tmp/x.db");
  EXPECT_EQ(overridden.accountPicture, "9.9.99");
  EXPECT_EQ(overridden.keyFile, "/k");
  EXPECT_TRUE(overridden.localCache);
  EXPECT_EQ(overridden.user, "joão");
}

// A bad line is refused and not skipped, and the message must help to find it: by line number, by
// key or by the expected form. Ports outside the range, such as 0 and 70000, and trailing letters
// as in "12a" are refused.
TEST_F(BorvaneSettingsTest, BadSettingsAreRefusedNamingWhere) {
  struct Case {
    const char* content;
    const char* mentions;
  };
  const Case cases[] = {
      {"server_port=0\n", "linha 1"},
      {"server_port=70000\n", "porta"},
      {"server_port=12a\n", "porta"},
      {"\nserver_hots=x\n", "server_hots"},
      {"server_host\n", "chave=valor"},
      {"local_cache=talvez\n", "on ou off"},
      {"database=\n", "vazio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const fs::path file = writeFile("bad.conf", c.content);
    // Caught by hand because the message is examined; without ADD_FAILURE an accepted file would
    // pass unnoticed.
    try {
      LoadBorvaneSettings(file, env());
      ADD_FAILURE() << "accepted";
    } catch (const EInvalidOperation& e) {
      EXPECT_NE(e.Message().find(c.mentions), std::string::npos) << e.Message();
    }
  }
  // The file does not exist here, so the error can come only from the variable.
  vars["IMPOSTOS_SERVER_PORT"] = "porta";
  EXPECT_THROW(LoadBorvaneSettings(dir.path() / "none.conf", env()), EInvalidOperation);
}

TEST_F(BorvaneSettingsTest, KeyFileMustBeTheOwnersOnly) {
  const fs::path good = writeFile("good.key", "s3gr3d0\n");
  // The newline at the end of the file is not part of the key.
  EXPECT_EQ(ReadServerKeyFile(good), "s3gr3d0");

  // One permission bit for the group or for others is enough to refuse the file, whether it lets
  // them read or write.
  const fs::perms shared[] = {fs::perms::owner_read | fs::perms::group_read,
                              fs::perms::owner_read | fs::perms::others_read,
                              fs::perms::owner_all | fs::perms::group_write};
  for (fs::perms perms : shared) {
    SCOPED_TRACE(static_cast<int>(perms));
    const fs::path file = writeFile("open.key", "s3gr3d0\n", perms);
    try {
      ReadServerKeyFile(file);
      ADD_FAILURE() << "a shared key file was accepted";
    } catch (const EInvalidOperation& e) {
      EXPECT_NE(e.Message().find("chmod 600"), std::string::npos);
      // The key never shows in a message.
      EXPECT_EQ(e.Message().find("s3gr3d0"), std::string::npos);
    }
  }
  // A missing key file and an empty one are errors, not an absent key.
  EXPECT_THROW(ReadServerKeyFile(dir.path() / "none.key"), EInvalidOperation);
  EXPECT_THROW(ReadServerKeyFile(writeFile("empty.key", "")), EInvalidOperation);
}

TEST_F(BorvaneSettingsTest, UnitFunctionsReadTheSettingsInUse) {
  BorvaneSettings settings;
  settings.serverHost = "192.168.0.9";
  settings.serverPort = 7777;
  settings.databaseUrl = "sqlite:/x.db";
  SetSettings(settings);
  EXPECT_EQ(WebURL(), "192.168.0.9");
  EXPECT_EQ(WebPort(), 7777);
  EXPECT_EQ(DatabaseURL(), "sqlite:/x.db");
  // Without a key file in the settings there is no key, and that is no error.
  EXPECT_EQ(ServerKey(), std::nullopt);
  // The configured picture has no suffix here, so ";0;_" is added. A picture that brings its own,
  // like "9.99.999;1;_" below, is given back unchanged.
  EXPECT_EQ(DBPict(2), "9.9.9.99.999;0;_");
  EXPECT_EQ(DBPict(1), "");
  settings.accountPicture = "9.99.999;1;_";
  settings.keyFile = writeFile("k", "chave").string();
  SetSettings(settings);
  EXPECT_EQ(DBPict(ptContCtbl), "9.99.999;1;_");
  EXPECT_EQ(ServerKey(), std::optional<std::string>("chave"));
  // The reported user name is cut to the 40 characters the server records, by characters.
  settings.user = std::string("Jo\xc3\xa3o ") + std::string(40, 'x');
  SetSettings(settings);
  // "João " is 5 characters but 6 bytes, so 35 x fill up the 40 characters. A cut by bytes would
  // leave 34.
  EXPECT_EQ(ReportedUserName(), std::string("Jo\xc3\xa3o ") + std::string(35, 'x'));
  settings.user = "ana";
  SetSettings(settings);
  EXPECT_EQ(ReportedUserName(), "ana");
}

}  // namespace
