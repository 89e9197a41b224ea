#include "server/key_compare.h"

namespace ger::server {

bool keysEqual(std::string_view expected, std::string_view given) {
  // Every byte of the given key is looked at, against the expected key cycled (or a zero when
  // it is empty), and the lengths are folded into the same accumulator.
  unsigned char difference = expected.size() == given.size() ? 0 : 1;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const unsigned char e =
        expected.empty() ? 0 : static_cast<unsigned char>(expected[i % expected.size()]);
    difference |= static_cast<unsigned char>(e ^ static_cast<unsigned char>(given[i]));
  }
  volatile unsigned char result = difference;
  return result == 0 && !expected.empty();
}

}  // namespace ger::server
