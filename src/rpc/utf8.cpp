#include "rpc/utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ger::rpc {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Whether eight bytes are ASCII without a zero byte (and, with kBackslash, without a
// backslash). A borrow can flag a byte next to a zero one, never hide one: a flagged chunk is
// only looked at byte by byte.
template <bool kBackslash>
bool plainChunk(std::uint64_t x) {
  std::uint64_t flags = x | (x - kOnes);
  if constexpr (kBackslash) {
    const std::uint64_t y = x ^ (kOnes * '\\');
    flags |= (y - kOnes) & ~y;
  }
  return (flags & kHighs) == 0;
}

#if defined(__SSE2__)
// The same for sixteen bytes at once: the high bit of a byte marks it as not ASCII, and the
// comparisons mark zero bytes (and backslashes) the same way.
template <bool kBackslash>
bool plainBlock(const unsigned char* s) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  __m128i marked = _mm_or_si128(x, _mm_cmpeq_epi8(x, _mm_setzero_si128()));
  if constexpr (kBackslash) marked = _mm_or_si128(marked, _mm_cmpeq_epi8(x, _mm_set1_epi8('\\')));
  return _mm_movemask_epi8(marked) == 0;
}
#endif

// The length of the UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t sequenceLength(const unsigned char* s, std::size_t i, std::size_t n) {
  const unsigned char c = s[i];
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;   // no overlong forms
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;   // no overlong forms
    if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (i + length > n || s[i + 1] < low || s[i + 1] > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if ((s[i + k] & 0xC0) != 0x80) return 0;
  }
  return length;
}

template <bool kBackslash>
MessageText scan(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
#if defined(__SSE2__)
    if (i + 16 <= n && plainBlock<kBackslash>(s + i)) {
      i += 16;
      continue;
    }
#endif
    if (i + 8 <= n) {
      std::uint64_t chunk;
      std::memcpy(&chunk, s + i, 8);
      if (plainChunk<kBackslash>(chunk)) {
        i += 8;
        continue;
      }
    }
    const unsigned char c = s[i];
    if (c == 0) return {TextFault::Nul, false};
    if (kBackslash && c == '\\') {
      // The rest needs no more looking for backslashes.
      return {scan<false>(text.substr(i + 1)).fault, true};
    }
    if (c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = sequenceLength(s, i, n);
    if (length == 0) return {TextFault::NotUtf8, false};
    i += length;
  }
  return {};
}

}  // namespace

TextFault textFault(std::string_view text) { return scan<false>(text).fault; }

MessageText scanMessageText(std::string_view text) { return scan<true>(text); }

std::string textFaultMessage(const std::string& subject, TextFault fault) {
  switch (fault) {
    case TextFault::None: break;
    case TextFault::NotUtf8: return subject + " não é um texto UTF-8 válido.";
    case TextFault::Nul: return subject + " contém o caractere nulo (U+0000), que não é aceito.";
  }
  return subject + ".";
}

std::string quotableText(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = s[i] < 0x80 ? (s[i] != 0) : sequenceLength(s, i, text.size());
    if (length == 0) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", s[i]);
      out += escaped;
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace ger::rpc
