#pragma once
// UTF-8 validation of whole messages: shortest forms only, no surrogates, nothing above
// U+10FFFF. ASCII runs, the common case, are checked eight bytes at a time.

#include <string_view>

namespace ger::rpc {

bool isValidUtf8(std::string_view text);

}  // namespace ger::rpc
