/*
 * Turns the events of an in-place JSON parse into a Request through a small state machine. One
 * state holds the place in the text (top, request object, argument array, done), another the
 * member whose value is due, and a bit set the members met so far. A key event sets the
 * expectation; the value event that fits it stores the value and clears it again. The request may
 * be half filled when a handler refuses an event.
 */
#include "rpc/request_reader_p.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "rpc/in_place_parse_p.h"

namespace ger::rpc::detail {

namespace {

// Receives the parser's events and fills the request as they arrive. Every handler returns
// false, which stops the parse, on anything outside the usual shape; nothing here words an
// error.
class RequestReader {
 public:
  // Optional members may be missing from the text, so values of an earlier request have to go
  // here. Arguments are appended, so their list must start empty too.
  explicit RequestReader(Request& request) : m_request(request) {
    m_request.id.reset();
    m_request.server.clear();
    m_request.method.clear();
    m_request.args.clear();
    m_request.key.reset();
    m_request.user.reset();
  }

  bool done() const { return m_at == At::Done; }

  bool Null() {
    // A null id, key or user is the same as none.
    return (m_expect == Expect::Id || m_expect == Expect::Key || m_expect == Expect::User) &&
           consumed();
  }
  bool Bool(bool b) {
    if (m_at != At::Args) return false;
    m_request.args.emplace_back(b);
    return true;
  }
  bool Int(int i) { return id(i); }
  bool Uint(unsigned u) { return id(u); }
  bool Int64(std::int64_t i) { return id(i); }
  // The id is kept signed: 9223372036854775807 passes, while 9223372036854775808 is refused
  // because it does not fit.
  bool Uint64(std::uint64_t u) {
    return u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) &&
           id(static_cast<std::int64_t>(u));
  }
  bool Double(double) { return false; }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }

  bool String(const char* s, rapidjson::SizeType length, bool) {
    // Tested first because m_expect is already None within the array, where the switch below would
    // refuse every text.
    if (m_at == At::Args) {
      m_request.args.emplace_back(std::in_place_type<std::string>, s, length);
      return true;
    }
    switch (m_expect) {
      case Expect::Server: m_request.server.assign(s, length); return consumed();
      case Expect::Method: m_request.method.assign(s, length); return consumed();
      case Expect::Key: m_request.key.emplace(s, length); return consumed();
      case Expect::User: m_request.user.emplace(s, length); return consumed();
      default: return false;
    }
  }

  bool StartObject() {
    // Only the request itself; a delta argument is left to the document decoder.
    if (m_at != At::Top) return false;
    m_at = At::Request;
    return true;
  }
  bool Key(const char* s, rapidjson::SizeType length, bool) {
    if (m_at != At::Request || m_expect != Expect::None) return false;
    if (is(s, length, "id")) return member(kId, Expect::Id);
    if (is(s, length, "server")) return member(kServer, Expect::Server);
    if (is(s, length, "method")) return member(kMethod, Expect::Method);
    if (is(s, length, "args")) return member(kArgs, Expect::Args);
    if (is(s, length, "key")) return member(kKey, Expect::Key);
    if (is(s, length, "user")) return member(kUser, Expect::User);
    return false;
  }
  bool EndObject(rapidjson::SizeType) {
    constexpr unsigned required = kServer | kMethod | kArgs;
    // The mask is 2 | 4 | 8 = 14. With id, server and method seen, m_seen is 7 and 7 & 14 = 6, so
    // the request is refused for lack of args.
    if (m_at != At::Request || (m_seen & required) != required) return false;
    m_at = At::Done;
    return true;
  }
  bool StartArray() {
    if (m_expect != Expect::Args) return false;
    m_at = At::Args;
    // The expectation ends at the opening bracket, not the closing one, so a nested array, a null
    // or a number among the arguments finds None and is refused.
    return consumed();
  }
  bool EndArray(rapidjson::SizeType) {
    if (m_at != At::Args) return false;
    m_at = At::Request;
    return true;
  }

 private:
  enum class At { Top, Request, Args, Done };
  enum class Expect { None, Id, Server, Method, Args, Key, User };
  // Members seen, to refuse repeated ones (the document decoder takes the first of them).
  enum Seen : unsigned { kId = 1, kServer = 2, kMethod = 4, kArgs = 8, kKey = 16, kUser = 32 };

  static bool is(const char* s, rapidjson::SizeType length, const char* name) {
    // The lengths are compared first, so memcmp stays within both texts.
    return std::strlen(name) == length && std::memcmp(s, name, length) == 0;
  }
  bool member(Seen which, Expect next) {
    if (m_seen & which) return false;
    m_seen |= which;
    m_expect = next;
    return true;
  }
  bool consumed() {
    m_expect = Expect::None;
    return true;
  }
  bool id(std::int64_t value) {
    if (m_expect != Expect::Id) return false;
    m_request.id = value;
    return consumed();
  }

  Request& m_request;
  At m_at = At::Top;
  Expect m_expect = Expect::None;
  unsigned m_seen = 0;
};

}  // namespace

bool streamRequest(std::string_view json, Request& request) {
  RequestReader reader(request);
  return parseInPlace(json, reader);
}

}  // namespace ger::rpc::detail
