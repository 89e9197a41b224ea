#include "rpc/json_writer_p.h"

#include <rapidjson/internal/dtoa.h>
#include <rapidjson/internal/itoa.h>

#include <algorithm>
#include <cstring>

namespace ger::rpc::detail {

namespace {

// What a byte is written as inside a JSON string: 0 itself, 'u' as \u00XX, else a backslash
// and that letter.
constexpr char kEscape[256] = {
    'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'b', 't', 'n', 'u', 'f', 'r', 'u', 'u',
    'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u',
    0,   0,   '"', 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   '\\', 0,  0,   0,
};

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Whether any of eight bytes is a control character, a quote or a backslash (exact as a yes or
// no; which byte it is the byte loop finds out).
bool mayNeedEscape(std::uint64_t word) {
  const auto hasZero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  const std::uint64_t below20 = (word - kOnes * 0x20) & ~word & kHighs;
  return (below20 | hasZero(word ^ (kOnes * '"')) | hasZero(word ^ (kOnes * '\\'))) != 0;
}

}  // namespace

JsonWriter::JsonWriter(std::size_t room, std::string storage)
    : m_buffer(std::move(storage)), m_length(room) {
  // All the capacity is scratch to write into; the room is zeroed, and everything after it is
  // written before take() hands it out.
  m_buffer.resize(std::max(m_buffer.capacity(), room + 256));
  std::fill_n(m_buffer.data(), room, '\0');
}

void JsonWriter::reserve(std::size_t bytes) {
  if (m_length + bytes > m_buffer.size()) m_buffer.resize(m_length + bytes);
}

char* JsonWriter::extend(std::size_t bytes) {
  if (m_length + bytes > m_buffer.size()) m_buffer.resize(std::max(m_buffer.size() * 2, m_length + bytes));
  return m_buffer.data() + m_length;
}

void JsonWriter::put(const char* text, std::size_t length) {
  std::memcpy(extend(length), text, length);
  m_length += length;
}

std::string JsonWriter::take() {
  m_buffer.resize(m_length);
  m_length = 0;
  m_depth = 0;
  m_deeper.clear();
  return std::move(m_buffer);
}

void JsonWriter::prefix() {
  if (m_depth == 0) return;
  Level& current = level();
  if (current.count > 0) put(current.array || current.count % 2 == 0 ? ',' : ':');
  ++current.count;
}

void JsonWriter::open(char bracket, bool array) {
  prefix();
  put(bracket);
  if (m_depth < kInlineLevels) {
    m_inline[m_depth] = {array, 0};
  } else {
    m_deeper.push_back({array, 0});
  }
  ++m_depth;
}

void JsonWriter::close(char bracket) {
  if (m_depth > kInlineLevels) m_deeper.pop_back();
  --m_depth;
  put(bracket);
}

void JsonWriter::StartObject() { open('{', false); }
void JsonWriter::EndObject() { close('}'); }
void JsonWriter::StartArray() { open('[', true); }
void JsonWriter::EndArray() { close(']'); }

void JsonWriter::String(const char* text) { String(text, std::strlen(text)); }

void JsonWriter::String(const char* text, std::size_t length) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  prefix();
  // The worst case (every byte as \u00XX) is reserved once; the common case copies words.
  char* out = extend(2 + length * 6);
  char* const start = out;
  *out++ = '"';
  std::size_t i = 0;
  while (i < length) {
    if (i + 8 <= length) {
      std::uint64_t word;
      std::memcpy(&word, text + i, 8);
      if (!mayNeedEscape(word)) {
        std::memcpy(out, &word, 8);
        out += 8;
        i += 8;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(text[i++]);
    const char escape = kEscape[c];
    if (escape == 0) {
      *out++ = static_cast<char>(c);
      continue;
    }
    *out++ = '\\';
    *out++ = escape;
    if (escape == 'u') {
      *out++ = '0';
      *out++ = '0';
      *out++ = kHex[c >> 4];
      *out++ = kHex[c & 0xF];
    }
  }
  *out++ = '"';
  m_length += static_cast<std::size_t>(out - start);
}

void JsonWriter::Int(int value) {
  prefix();
  char* out = extend(16);
  m_length += static_cast<std::size_t>(rapidjson::internal::i32toa(value, out) - out);
}

void JsonWriter::Int64(std::int64_t value) {
  prefix();
  char* out = extend(24);
  m_length += static_cast<std::size_t>(rapidjson::internal::i64toa(value, out) - out);
}

void JsonWriter::Double(double value) {
  prefix();
  char* out = extend(32);
  m_length += static_cast<std::size_t>(rapidjson::internal::dtoa(value, out) - out);
}

void JsonWriter::Bool(bool value) {
  prefix();
  if (value) {
    put("true", 4);
  } else {
    put("false", 5);
  }
}

void JsonWriter::Raw(const std::string& json) {
  prefix();
  put(json.data(), json.size());
}

void JsonWriter::Null() {
  prefix();
  put("null", 4);
}

}  // namespace ger::rpc::detail
