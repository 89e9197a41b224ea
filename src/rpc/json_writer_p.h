#pragma once
// Compact JSON output into a growing buffer, with the calls (and the exact text) of RapidJSON's
// Writer: commas and colons placed by nesting level, strings escaped the same way, numbers in
// their shortest exact form. Texts without characters to escape, the usual case, are copied
// eight bytes at a time. Private to impostos_rpc.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ger::rpc::detail {

class JsonWriter {
 public:
  // `room` bytes are left in front of the text (for a frame header), set to zero. The text is
  // written into `storage`, whose capacity is reused and whose content is overwritten.
  explicit JsonWriter(std::size_t room = 0, std::string storage = {});

  void StartObject();
  void EndObject();
  void StartArray();
  void EndArray();
  // A member name of the messages' own: a literal without characters to escape, copied as it
  // stands.
  template <std::size_t N>
  void Key(const char (&name)[N]) {
    prefix();
    char* out = extend(N + 1);
    out[0] = '"';
    std::memcpy(out + 1, name, N - 1);
    out[N] = '"';
    m_length += N + 1;
  }
  void String(const char* text);
  void String(const char* text, std::size_t length);
  void Int(int value);
  void Int64(std::int64_t value);
  void Double(double value);  // finite values only; callers check
  void Bool(bool value);
  void Null();
  // A value already written as JSON (by another JsonWriter), copied as it stands.
  void Raw(const std::string& json);

  // Bytes written so far, the room included.
  std::size_t size() const { return m_length; }
  // Makes room for at least `bytes` more without growing again.
  void reserve(std::size_t bytes);
  // The text written (with the room in front); the writer is empty afterwards.
  std::string take();

 private:
  // The separator before a value or key at the current level (none before the first).
  void prefix();
  void open(char bracket, bool array);
  void close(char bracket);
  // A pointer to `bytes` writable bytes at the end; the caller then adds them to m_length.
  char* extend(std::size_t bytes);
  void put(char c) { *extend(1) = c; ++m_length; }
  void put(const char* text, std::size_t length);

  struct Level {
    bool array;
    std::size_t count;  // values written so far; in an object keys count too
  };
  Level& level() { return m_depth <= kInlineLevels ? m_inline[m_depth - 1] : m_deeper.back(); }
  // Messages nest a few levels; those are kept in place, any deeper ones in m_deeper.
  static constexpr std::size_t kInlineLevels = 16;
  // Sized ahead of what is written (the part past m_length is scratch), so that a write is a
  // copy without a capacity check per character.
  std::string m_buffer;
  std::size_t m_length = 0;
  std::size_t m_depth = 0;
  std::array<Level, kInlineLevels> m_inline;
  std::vector<Level> m_deeper;
};

}  // namespace ger::rpc::detail
