#pragma once
// The event-stream parse shared by the fast readers of messages (reply_reader_p.h,
// request_reader_p.h): the text is copied into a buffer kept with the parser and parsed in place
// by the recursive parser. Private to impostos_rpc.

#include <rapidjson/reader.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rpc/json_values_p.h"
#include "base/exceptions.h"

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

// A parser and the buffer it parses in, both kept from one message to the next: the parser
// allocates its stack (which full-precision numbers use) on first use.
class InPlaceParser {
 public:
  // Parses `json` into `handler`; false when the text is not UTF-8 JSON, when a decoded string
  // is not clean text, when the handler stops the parse, or when the handler is not done() at
  // the end. The recursive parser is the faster one, and safe here only because every handler
  // refuses each object or array beyond the few levels of its message before the parser
  // descends into it, so no input can nest it deeper.
  template <class Handler>
  bool parse(std::string_view json, Handler& handler) {
    bool escaped = false;
    try {
      escaped = copyForParse(json, m_buffer);
    } catch (const Exception&) {
      return false;
    }
    rapidjson::InsituStringStream in(m_buffer.data());
    constexpr unsigned flags =
        (kParseFlags & ~unsigned{rapidjson::kParseIterativeFlag}) | rapidjson::kParseInsituFlag;
    CleanStrings<Handler> checked(handler, escaped);
    if (!m_parser) m_parser.emplace();
    const bool parsed = !m_parser->Parse<flags>(in, checked).IsError();
    // A large message would otherwise keep its copy, and the parser the stack that its numbers
    // may have grown, for good.
    if (m_buffer.capacity() > kKeptParseBuffer) {
      std::string().swap(m_buffer);
      m_parser.reset();
    }
    return parsed && handler.done();
  }

 private:
  std::string m_buffer;
  std::optional<rapidjson::Reader> m_parser;
};

// The parser of the calling thread. Reached through a call rather than named as a thread_local
// in the parse itself: the compiler would otherwise specialise the parse on the variable's
// address and look the thread's storage up again at every member access.
InPlaceParser& threadParser();

template <class Handler>
bool parseInPlace(std::string_view json, Handler& handler) {
  return threadParser().parse(json, handler);
}

}  // namespace ger::rpc::detail
