#pragma once
// The settings unit of the suite's client: the server address, the database of the lookups,
// the edit pictures and the lookup cache. Values come from BorvaneSettings (borvane_settings.h),
// read once on first use; hosts and tests may replace them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brv/borvane_settings.h"

// The settings in use (read from the file and the environment on first use).
const BorvaneSettings& CurrentSettings();
// Replaces the settings in use (hosts, the script driver and tests).
void SetSettings(const BorvaneSettings& settings);
// Reads the file and the environment again.
void ReloadSettings();

// The application server's address and port.
std::string WebURL();
std::uint16_t WebPort();
// The URL of the database the lookups use (the host's shared connection).
std::string DatabaseURL();
// The key every server request carries, read from the key file; nothing when no key file is
// configured. Raises EInvalidOperation for a key file that others may read.
std::optional<std::string> ServerKey();
// The user name every server request carries: the configured name, cut to the 40 characters
// the server records.
std::string ReportedUserName();

// Picture types of DBPict.
inline constexpr int ptContCtbl = 2;  // chart of accounts

// The edit mask of a picture type: 2 gives the chart-of-accounts picture, stored without its
// literals ("9.9.9.99.999;0;_" by default); other types have none.
std::string DBPict(int pictureType);

// Tells the lookup cache that these tables changed.
void AtualizaLocalCache(const std::vector<std::string>& tables);
