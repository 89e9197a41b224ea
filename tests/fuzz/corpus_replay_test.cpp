// Replays every kept fuzz input through the fuzz entry's checks.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ger::rpc::fuzz {
// Declared by hand, so the signature and namespace must match the definition in
// rpc_decode_fuzz.cpp or the test will not link.
bool checkInput(const std::uint8_t* data, std::size_t size);
}

TEST(FuzzCorpusTest, EveryKeptInputDecodesOrFailsCleanly) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(fs::is_directory(IMPOSTOS_FUZZ_CORPUS));
  for (const auto& entry : fs::directory_iterator(IMPOSTOS_FUZZ_CORPUS)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    // Binary mode keeps the bytes exact where text mode could translate line ends.
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(ger::rpc::fuzz::checkInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size()));
  }
}
