/*
 * Holds the one settings object of the process and answers questions from it. The first access
 * loads it, and both loading and replacing it pass the cache switch on to the shared lookup cache,
 * so the two stay in step. One mutex covers the loading and the replacement.
 */
#include "brv/borvane.h"

#include <memory>
#include <mutex>

#include "base/utf8.h"
#include "brv/local_cache.h"

namespace {

std::mutex settingsMutex;
std::unique_ptr<BorvaneSettings> settingsInUse;

// The caller must already hold settingsMutex. If loading throws, settingsInUse stays null and the
// next access tries again.
const BorvaneSettings& settingsLocked() {
  if (!settingsInUse) {
    settingsInUse = std::make_unique<BorvaneSettings>(LoadBorvaneSettings());
    SharedLocalCache().SetEnabled(settingsInUse->localCache);
  }
  return *settingsInUse;
}

}  // namespace

const BorvaneSettings& CurrentSettings() {
  std::lock_guard lock(settingsMutex);
  return settingsLocked();
}

void SetSettings(const BorvaneSettings& settings) {
  std::lock_guard lock(settingsMutex);
  settingsInUse = std::make_unique<BorvaneSettings>(settings);
  SharedLocalCache().SetEnabled(settings.localCache);
}

// The load finishes before SetSettings takes the lock, so a bad file throws and leaves the
// settings in use untouched.
void ReloadSettings() { SetSettings(LoadBorvaneSettings()); }

std::string WebURL() { return CurrentSettings().serverHost; }

std::uint16_t WebPort() { return CurrentSettings().serverPort; }

std::string DatabaseURL() { return CurrentSettings().databaseUrl; }

std::optional<std::string> ServerKey() {
  const std::string file = CurrentSettings().keyFile;
  if (file.empty()) return std::nullopt;
  return ReadServerKeyFile(file);
}

std::string ReportedUserName() {
  constexpr int kRecordedUserName = 40;
  return CutToChars(CurrentSettings().user, kRecordedUserName);
}

std::string DBPict(int pictureType) {
  if (pictureType != ptContCtbl) return {};
  const std::string& picture = CurrentSettings().accountPicture;
  // A bare picture is stored without its literals; a full mask is taken as written.
  if (picture.find(';') != std::string::npos) return picture;
  return picture + ";0;_";
}

void AtualizaLocalCache(const std::vector<std::string>& tables) {
  SharedLocalCache().Invalidate(tables);
}
