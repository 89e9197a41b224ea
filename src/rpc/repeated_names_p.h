#pragma once
// Finds a name given twice among the names of one object or list, in time linear in their
// number: the few names of a usual object are compared with each other, more go into a hash
// set. Private to impostos_rpc.

#include <array>
#include <cstddef>
#include <string_view>
#include <unordered_set>

namespace ger::rpc::detail {

class RepeatedNames {
 public:
  // False when `name` was added before. The text must outlive the set.
  bool add(std::string_view name);

 private:
  static constexpr std::size_t kFew = 8;
  std::array<std::string_view, kFew> m_few;
  std::size_t m_count = 0;
  std::unordered_set<std::string_view> m_many;  // every name, once there are more than kFew
};

}  // namespace ger::rpc::detail
