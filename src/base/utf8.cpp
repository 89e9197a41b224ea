#include "base/utf8.h"

std::u32string Utf8ToU32(std::string_view text) {
  // Plain ASCII, the usual text, is widened in one go up to the first other byte.
  std::size_t ascii = 0;
  while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
  std::u32string out(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(ascii));
  if (ascii == text.size()) return out;
  out.reserve(text.size());
  for (std::size_t i = ascii; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = b;
    if (b >= 0xF0 && b < 0xF8) {
      extra = 3;
      c = b & 0x07;
    } else if (b >= 0xE0) {
      extra = 2;
      c = b & 0x0F;
    } else if (b >= 0xC0) {
      extra = 1;
      c = b & 0x1F;
    } else if (b >= 0x80) {
      // A stray continuation byte: kept as the replacement character.
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
      // A sequence cut short at the end of the text.
      out.push_back(U'\uFFFD');
      break;
    }
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (cont & 0x3F);
    }
    if (!valid) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string CodePointToUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string U32ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    // Most texts are ASCII: those characters need no temporary string.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += CodePointToUtf8(c);
    }
  }
  return out;
}

char32_t UpperChar(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  // Latin-1 lower-case letters à..þ (but not ÷) map 32 down; ÿ is left alone.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

char32_t LowerChar(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

std::string CutToChars(const std::string& text, int limit) {
  // A text of no more bytes than the limit has no more characters either.
  if (limit <= 0 || text.size() <= static_cast<std::size_t>(limit)) return text;
  std::u32string chars = Utf8ToU32(text);
  if (chars.size() <= static_cast<std::size_t>(limit)) return text;
  chars.resize(static_cast<std::size_t>(limit));
  return U32ToUtf8(chars);
}
