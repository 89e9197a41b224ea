#pragma once
// Failures of the wire codecs. Their messages are Portuguese and say what is wrong, since a
// decode error goes back to the caller as the error text of its reply.

#include <cstdint>
#include <optional>
#include <string>

#include "base/exceptions.h"

namespace ger::rpc {

// Input that is not valid JSON, not the expected shape, or a packet or delta whose rows do not
// match their fields. `id` is the request's id when it could still be read.
class DecodeError : public Exception {
 public:
  explicit DecodeError(const std::string& message, std::optional<std::int64_t> id = std::nullopt)
      : Exception(message), m_id(id) {}
  ~DecodeError() override;
  std::optional<std::int64_t> id() const { return m_id; }

 private:
  std::optional<std::int64_t> m_id;
};

// A value that cannot be written in the wire form of its field (a text in a number field, a
// number that is not finite).
class EncodeError : public Exception {
 public:
  using Exception::Exception;
  ~EncodeError() override;
};

}  // namespace ger::rpc
