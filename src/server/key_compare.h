#pragma once
// Comparison of access keys in time that does not depend on where they differ, so the answer
// time tells nothing about the key.

#include <string_view>

namespace ger::server {

bool keysEqual(std::string_view expected, std::string_view given);

}  // namespace ger::server
