#pragma once
// UTF-8 helpers for the text editing of the controls (caret positions count characters).

#include <string>
#include <string_view>

std::u32string Utf8ToU32(std::string_view text);
std::string U32ToUtf8(std::u32string_view text);
std::string CodePointToUtf8(char32_t c);
// The text cut to its first limit characters (limit <= 0: the whole text).
std::string CutToChars(const std::string& text, int limit);
// Upper or lower case of one character, Portuguese accented letters included.
char32_t UpperChar(char32_t c);
char32_t LowerChar(char32_t c);
