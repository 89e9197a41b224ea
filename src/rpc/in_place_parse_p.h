#pragma once
// The event-stream parse shared by the fast readers of messages (reply_reader_p.h,
// request_reader_p.h): the text is copied into a buffer kept with the parser and parsed in place
// by the recursive parser. Private to impostos_rpc.

#include <rapidjson/reader.h>

#include <string>
#include <string_view>

#include "rpc/json_values_p.h"
#include "ui/exceptions.h"

namespace ger::rpc::detail {

// A parser and the buffer it parses in, both kept from one message to the next: the parser
// allocates its stack (which full-precision numbers use) on first use.
class InPlaceParser {
 public:
  // Parses `json` into `handler`; false when the text is not UTF-8 JSON, when the handler stops
  // the parse, or when the handler is not done() at the end. The recursive parser is the faster
  // one, and safe here only because every handler refuses each object or array beyond the few
  // levels of its message before the parser descends into it, so no input can nest it deeper.
  template <class Handler>
  bool parse(std::string_view json, Handler& handler) {
    try {
      copyForParse(json, m_buffer);
    } catch (const Exception&) {
      return false;
    }
    rapidjson::InsituStringStream in(m_buffer.data());
    constexpr unsigned flags =
        (kParseFlags & ~unsigned{rapidjson::kParseIterativeFlag}) | rapidjson::kParseInsituFlag;
    const bool parsed = !m_parser.Parse<flags>(in, handler).IsError();
    // A large message would otherwise keep its copy for good.
    if (m_buffer.capacity() > kKeptParseBuffer) std::string().swap(m_buffer);
    return parsed && handler.done();
  }

 private:
  std::string m_buffer;
  rapidjson::Reader m_parser;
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
