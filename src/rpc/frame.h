#pragma once
// Message framing: every message is a 4-byte big-endian length N (1 <= N <= kMaxFrameSize)
// followed by N bytes of UTF-8 JSON.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ger::rpc {

inline constexpr std::size_t kFrameHeaderSize = 4;
inline constexpr std::uint32_t kMaxFrameSize = 16u * 1024u * 1024u;

// Whether a declared body length is acceptable.
constexpr bool validFrameLength(std::uint32_t length) {
  return length >= 1 && length <= kMaxFrameSize;
}

// Writes the header for a body of `length` bytes into `out[0..3]`.
void putFrameHeader(char* out, std::uint32_t length);
// Reads the length of a header.
std::uint32_t readFrameHeader(const char* header);

// Header and body in one buffer, so that a message goes out in a single write.
std::string encodeFrame(std::string_view body);

// Incremental frame decoder for a byte stream: bytes are appended as they arrive and complete
// bodies are taken out in order. It buffers at most one frame plus what the last read brought.
class FrameReader {
 public:
  enum class Status {
    NeedMore,   // no complete frame buffered yet
    Frame,      // a body was taken out
    BadLength,  // the next header declares 0 or more than kMaxFrameSize bytes
  };

  void append(const char* data, std::size_t size);
  void append(std::string_view bytes) { append(bytes.data(), bytes.size()); }

  // Takes the next complete body into `body`. After BadLength the stream cannot be resynchronised
  // and every further call answers BadLength.
  Status next(std::string& body);

  // True while part of a frame (header or body) is buffered: the start of an incomplete frame.
  bool partial() const { return buffered() > 0; }
  std::size_t buffered() const { return m_buffer.size() - m_start; }
  // The bytes the buffer holds room for, taken or not.
  std::size_t capacity() const { return m_buffer.capacity(); }

  // Gives back the room that a large frame left once it was taken out, when it exceeds `kept`
  // bytes; what is still buffered stays.
  void trim(std::size_t kept);

 private:
  std::string m_buffer;
  std::size_t m_start = 0;  // first unconsumed byte of m_buffer
  bool m_bad = false;
};

}  // namespace ger::rpc
