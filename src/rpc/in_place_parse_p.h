#pragma once
// The event-stream parse shared by the fast readers of messages (reply_reader_p.h,
// request_reader_p.h): the text is copied into a buffer kept on the thread and parsed in place
// by the recursive parser. Private to impostos_rpc.

#include <rapidjson/reader.h>

#include <string>
#include <string_view>

#include "rpc/json_values_p.h"
#include "ui/exceptions.h"

namespace ger::rpc::detail {

// Parses `json` into `handler`; false when the text is not UTF-8 JSON, when the handler stops
// the parse, or when the handler is not done() at the end. The recursive parser is the faster
// one, and safe here only because every handler refuses each object or array beyond the few
// levels of its message before the parser descends into it, so no input can nest it deeper.
template <class Handler>
bool parseInPlace(std::string_view json, Handler& handler) {
  thread_local std::string buffer;
  try {
    copyForParse(json, buffer);
  } catch (const Exception&) {
    return false;
  }
  rapidjson::InsituStringStream in(buffer.data());
  // Kept too: the parser allocates its stack (which full-precision numbers use) on first use.
  thread_local rapidjson::Reader parser;
  constexpr unsigned flags =
      (kParseFlags & ~unsigned{rapidjson::kParseIterativeFlag}) | rapidjson::kParseInsituFlag;
  const bool parsed = !parser.Parse<flags>(in, handler).IsError();
  // A large message would otherwise keep its copy on the thread for good.
  if (buffer.capacity() > kKeptParseBuffer) std::string().swap(buffer);
  return parsed && handler.done();
}

}  // namespace ger::rpc::detail
