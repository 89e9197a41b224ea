#pragma once
// The texts the wire carries: UTF-8 (shortest forms only, no surrogates, nothing above
// U+10FFFF) without the character U+0000, which the databases cannot hold and which would cut a
// text short where it is passed on as a C string. ASCII runs, the common case, are checked sixteen
// or eight bytes at a time.

#include <string>
#include <string_view>

namespace ger::rpc {

enum class TextFault { None, NotUtf8, Nul };

// The first fault of a text.
TextFault textFault(std::string_view text);

// A whole message: its first fault, and whether it holds a backslash. A JSON text without one
// has no escapes, so each of its strings decodes to a piece of the text itself.
struct MessageText {
  TextFault fault = TextFault::None;
  bool hasBackslash = false;
};
MessageText scanMessageText(std::string_view text);

// The refusal of a text with `fault`, after the words that name it ("O valor do campo X"):
// "... não é um texto UTF-8 válido." or "... contém o caractere nulo (U+0000), que não é
// aceito.".
std::string textFaultMessage(const std::string& subject, TextFault fault);

// The text with each byte that is not part of valid UTF-8, and each zero byte, written as \xNN,
// so that a message can quote it and still be valid UTF-8.
std::string quotableText(std::string_view text);

}  // namespace ger::rpc
