/*
 * Turns message bodies into length-prefixed frames and takes bodies back out of a stream of bytes.
 * FrameReader appends input at the end of one string and only moves m_start past each body taken,
 * so taking a frame shifts no bytes; append, trim and an emptied buffer drop the consumed front.
 */
#include "rpc/frame.h"

namespace ger::rpc {

void putFrameHeader(char* out, std::uint32_t length) {
  out[0] = static_cast<char>((length >> 24) & 0xFF);
  out[1] = static_cast<char>((length >> 16) & 0xFF);
  out[2] = static_cast<char>((length >> 8) & 0xFF);
  out[3] = static_cast<char>(length & 0xFF);
}

std::uint32_t readFrameHeader(const char* header) {
  // Bytes are read as unsigned, since a plain char of 0x80 or more may be negative. Example: 00 00
  // 01 2C gives 300.
  const auto* h = reinterpret_cast<const unsigned char*>(header);
  return (std::uint32_t{h[0]} << 24) | (std::uint32_t{h[1]} << 16) | (std::uint32_t{h[2]} << 8) |
         std::uint32_t{h[3]};
}

std::string encodeFrame(std::string_view body) {
  std::string frame(kFrameHeaderSize + body.size(), '\0');
  putFrameHeader(frame.data(), static_cast<std::uint32_t>(body.size()));
  frame.replace(kFrameHeaderSize, body.size(), body);
  return frame;
}

void FrameReader::append(const char* data, std::size_t size) {
  // Drop consumed bytes before growing, so the buffer never holds more than one frame plus the
  // last read.
  if (m_start > 0 && (m_start == m_buffer.size() || m_start >= m_buffer.size() / 2)) {
    // At least half the buffer is consumed here, so the erase moves no more bytes than it drops.
    m_buffer.erase(0, m_start);
    m_start = 0;
  }
  m_buffer.append(data, size);
}

void FrameReader::trim(std::size_t kept) {
  if (m_buffer.capacity() <= kept) return;
  // Swapping with a fresh copy frees the old storage, which erase or clear would keep.
  std::string(m_buffer, m_start).swap(m_buffer);
  m_start = 0;
}

FrameReader::Status FrameReader::next(std::string& body) {
  if (m_bad) return Status::BadLength;
  if (buffered() < kFrameHeaderSize) return Status::NeedMore;
  const std::uint32_t length = readFrameHeader(m_buffer.data() + m_start);
  if (!validFrameLength(length)) {
    m_bad = true;
    return Status::BadLength;
  }
  // The header is known to be buffered, so the subtraction cannot wrap below zero.
  if (buffered() - kFrameHeaderSize < length) return Status::NeedMore;
  body.assign(m_buffer, m_start + kFrameHeaderSize, length);
  m_start += kFrameHeaderSize + length;
  if (m_start == m_buffer.size()) {
    m_buffer.clear();
    m_start = 0;
  }
  return Status::Frame;
}

}  // namespace ger::rpc
