#pragma once
// The values a remote call carries: its arguments, the request, the method's result and the
// reply. The JSON form of each is in message_codec.h.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/data_packet.h"

namespace ger::rpc {

// One argument of a call: a string, the boolean flag of a few methods, or a delta.
using Argument = std::variant<std::string, bool, Delta>;

// What a method answers: a list of data packets (empty for saves), an error text, or, for the
// two methods that return a number as text, a plain string.
class MethodResult {
 public:
  enum class Kind { Packets, Error, Text };

  static MethodResult packets(std::vector<DataPacket> data);
  static MethodResult packet(DataPacket data);
  static MethodResult failure(std::string message);
  static MethodResult text(std::string value);

  Kind kind() const { return m_kind; }
  bool ok() const { return m_kind != Kind::Error; }
  const std::vector<DataPacket>& data() const { return m_data; }
  std::vector<DataPacket>& data() { return m_data; }
  const std::string& error() const { return m_text; }   // Kind::Error
  const std::string& string() const { return m_text; }  // Kind::Text

  bool operator==(const MethodResult&) const = default;

 private:
  Kind m_kind = Kind::Packets;
  std::vector<DataPacket> m_data;
  std::string m_text;
};

// A call of `method` on the remote data module `server`.
struct Request {
  std::optional<std::int64_t> id;
  std::string server;
  std::string method;
  std::vector<Argument> args;
  std::optional<std::string> key;  // required when the server was started with a key file
  // The name the desktop reports for its user, recorded with the changes a save makes; not an
  // authenticated identity.
  std::optional<std::string> user;
  bool operator==(const Request&) const = default;
};

// The answer to one request, carrying the request's id back (null when it had none or could
// not be read).
struct Reply {
  std::optional<std::int64_t> id;
  MethodResult result;
  bool operator==(const Reply&) const = default;
};

}  // namespace ger::rpc
