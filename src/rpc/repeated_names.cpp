/*
 * Detects a repeated name by linear search while names are few, then through a hash set.
 */
#include "rpc/repeated_names_p.h"

#include <algorithm>

namespace ger::rpc::detail {

bool RepeatedNames::add(std::string_view name) {
  if (m_count < kFew) {
    const auto end = m_few.begin() + static_cast<std::ptrdiff_t>(m_count);
    if (std::find(m_few.begin(), end, name) != end) return false;
    m_few[m_count++] = name;
    return true;
  }
  // True once, on the ninth call, which copies the eight names over.
  if (m_count == kFew) m_many.insert(m_few.begin(), m_few.end());
  ++m_count;
  return m_many.insert(name).second;
}

}  // namespace ger::rpc::detail
