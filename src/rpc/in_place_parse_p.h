#pragma once
// The event-stream parse shared by the fast readers of messages (reply_reader_p.h,
// request_reader_p.h): the text is copied into a buffer of its own and parsed in place by the
// recursive parser. Private to impostos_rpc.

#include <rapidjson/reader.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/exceptions.h"
#include "rpc/json_values_p.h"

namespace ger::rpc::detail {

// Passes the parser's events on to `Handler`, and stops the parse at a string or member name
// that is not clean text (utf8.h) when the text holds escapes that could have made one so.
template <class Handler>
class CleanStrings {
 public:
  CleanStrings(Handler& handler, bool check) : m_handler(handler), m_check(check) {}

  bool Null() { return m_handler.Null(); }
  bool Bool(bool b) { return m_handler.Bool(b); }
  bool Int(int i) { return m_handler.Int(i); }
  bool Uint(unsigned u) { return m_handler.Uint(u); }
  bool Int64(std::int64_t i) { return m_handler.Int64(i); }
  bool Uint64(std::uint64_t u) { return m_handler.Uint64(u); }
  bool Double(double d) { return m_handler.Double(d); }
  bool RawNumber(const char* s, rapidjson::SizeType length, bool copy) {
    return m_handler.RawNumber(s, length, copy);
  }
  bool String(const char* s, rapidjson::SizeType length, bool copy) {
    return clean(s, length) && m_handler.String(s, length, copy);
  }
  bool StartObject() { return m_handler.StartObject(); }
  bool Key(const char* s, rapidjson::SizeType length, bool copy) {
    return clean(s, length) && m_handler.Key(s, length, copy);
  }
  bool EndObject(rapidjson::SizeType members) { return m_handler.EndObject(members); }
  bool StartArray() { return m_handler.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) { return m_handler.EndArray(elements); }

 private:
  bool clean(const char* s, rapidjson::SizeType length) const {
    return !m_check || textFault({s, length}) == TextFault::None;
  }

  Handler& m_handler;
  const bool m_check;
};

// Parses `json` into `handler` on a copy of its own; false when the text is not UTF-8 JSON, when
// a decoded string is not clean text, when the handler stops the parse, or when the handler is
// not done() at the end. The recursive parser is the faster one, and safe here only because
// every handler refuses each object or array beyond the few levels of its message before the
// parser descends into it, so no input can nest it deeper.
template <class Handler>
bool parseInPlace(std::string_view json, Handler& handler) {
  std::string buffer;
  bool escaped = false;
  try {
    escaped = copyForParse(json, buffer);
  } catch (const Exception&) {
    return false;
  }
  rapidjson::InsituStringStream in(buffer.data());
  constexpr unsigned flags =
      (kParseFlags & ~unsigned{rapidjson::kParseIterativeFlag}) | rapidjson::kParseInsituFlag;
  CleanStrings<Handler> checked(handler, escaped);
  rapidjson::Reader parser;
  return !parser.Parse<flags>(in, checked).IsError() && handler.done();
}

}  // namespace ger::rpc::detail
