#include "rpc/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ger::rpc {
namespace {

std::string header(std::uint32_t length) {
  std::string h(4, '\0');
  putFrameHeader(h.data(), length);
  return h;
}

TEST(FrameTest, HeaderIsBigEndian) {
  EXPECT_EQ(header(0x01020304), std::string("\x01\x02\x03\x04", 4));
  EXPECT_EQ(readFrameHeader("\x00\x00\x01\x00"), 256u);
  EXPECT_EQ(readFrameHeader("\xff\xff\xff\xff"), 0xFFFFFFFFu);
  const std::string frame = encodeFrame("abc");
  EXPECT_EQ(frame, std::string("\x00\x00\x00\x03" "abc", 7));
}

TEST(FrameTest, LengthLimits) {
  struct Case {
    std::uint32_t length;
    bool valid;
  };
  const Case cases[] = {{0, false}, {1, true}, {kMaxFrameSize, true}, {kMaxFrameSize + 1, false},
                        {0xFFFFFFFFu, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(validFrameLength(c.length), c.valid);
    FrameReader reader;
    reader.append(header(c.length));
    std::string body;
    EXPECT_EQ(reader.next(body), c.valid ? FrameReader::Status::NeedMore
                                         : FrameReader::Status::BadLength);
  }
}

// Three frames in one stream, cut into two pieces at every byte: each cut must give the same
// bodies in the same order, and the reader must report a partial frame exactly while one is open.
TEST(FrameTest, StreamSplitAtEveryByte) {
  const std::vector<std::string> bodies = {"{\"id\":1}", std::string(1, 'x'),
                                           std::string("a\0b\xff", 4)};
  std::string stream;
  for (const auto& b : bodies) stream += encodeFrame(b);

  // Offsets where a frame ends (and 0): only there is no frame half-received.
  std::vector<std::size_t> ends = {0};
  for (const auto& b : bodies) ends.push_back(ends.back() + 4 + b.size());

  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    SCOPED_TRACE(cut);
    FrameReader reader;
    std::vector<std::string> got;
    std::string body;
    reader.append(stream.data(), cut);
    while (reader.next(body) == FrameReader::Status::Frame) got.push_back(body);
    std::size_t complete = 0;
    for (std::size_t i = 1; i < ends.size(); ++i) complete += ends[i] <= cut ? 1 : 0;
    EXPECT_EQ(got.size(), complete);
    const bool atBoundary = std::find(ends.begin(), ends.end(), cut) != ends.end();
    EXPECT_EQ(reader.partial(), !atBoundary);

    reader.append(stream.data() + cut, stream.size() - cut);
    while (reader.next(body) == FrameReader::Status::Frame) got.push_back(body);
    EXPECT_EQ(got, bodies);
    EXPECT_FALSE(reader.partial());
  }
}

TEST(FrameTest, ByteByByteFeeding) {
  const std::string body(300, 'q');
  const std::string stream = encodeFrame(body) + encodeFrame("z");
  FrameReader reader;
  std::vector<std::string> got;
  std::string out;
  for (char c : stream) {
    reader.append(&c, 1);
    while (reader.next(out) == FrameReader::Status::Frame) got.push_back(out);
  }
  EXPECT_EQ(got, (std::vector<std::string>{body, "z"}));
}

TEST(FrameTest, BadLengthAfterGoodFrameIsSticky) {
  FrameReader reader;
  reader.append(encodeFrame("ok") + header(0) + encodeFrame("later"));
  std::string body;
  ASSERT_EQ(reader.next(body), FrameReader::Status::Frame);
  EXPECT_EQ(body, "ok");
  EXPECT_EQ(reader.next(body), FrameReader::Status::BadLength);
  EXPECT_EQ(reader.next(body), FrameReader::Status::BadLength);
}

// The room a large frame needed is given back once it is taken out, and what follows it in the
// buffer (the start of the next frame) stays.
TEST(FrameTest, TrimGivesBackTheRoomOfALargeFrameAndKeepsWhatFollows) {
  constexpr std::size_t kKept = 64 * 1024;
  FrameReader reader;
  const std::string large(4 * 1024 * 1024, 'x');
  reader.append(encodeFrame(large) + encodeFrame("next").substr(0, 6));
  std::string body;
  ASSERT_EQ(reader.next(body), FrameReader::Status::Frame);
  EXPECT_EQ(body, large);
  EXPECT_GT(reader.capacity(), large.size());
  reader.trim(kKept);
  EXPECT_LE(reader.capacity(), kKept);
  reader.append(encodeFrame("next").substr(6));
  ASSERT_EQ(reader.next(body), FrameReader::Status::Frame);
  EXPECT_EQ(body, "next");
  // A small buffer is left as it is.
  const std::size_t small = reader.capacity();
  reader.trim(kKept);
  EXPECT_EQ(reader.capacity(), small);
}

}  // namespace
}  // namespace ger::rpc
