// The scan of a request's top level that comes before the key check (message_codec.h).

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <deque>
#include <limits>

#include "rpc/json_values_p.h"
#include "rpc/message_codec.h"

namespace ger::rpc {

namespace {

// Takes the id and the key from the parser's events at the top level and lets everything
// nested go by. It keeps the members' names, to find one named twice.
class EnvelopeReader {
 public:
  const RequestEnvelope& envelope() const { return m_envelope; }
  const std::optional<std::string>& problem() const { return m_problem; }

  bool Null() { return value(); }
  bool Bool(bool) { return value(); }
  bool Int(int i) { return id(i); }
  bool Uint(unsigned u) { return id(u); }
  bool Int64(std::int64_t i) { return id(i); }
  bool Uint64(std::uint64_t u) {
    return u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? id(static_cast<std::int64_t>(u))
               : value();
  }
  bool Double(double) { return value(); }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return value(); }
  bool String(const char* s, rapidjson::SizeType length, bool) {
    if (m_depth == 1 && m_member == Member::Key) m_envelope.key.emplace(s, length);
    return value();
  }
  bool StartObject() { return open(); }
  bool Key(const char* s, rapidjson::SizeType length, bool) {
    if (m_depth != 1) return true;
    m_names.emplace_back(s, length);
    if (!m_problem) m_problem = detail::memberNameProblem(m_names.back(), m_seen);
    m_member = m_names.back() == "id" ? Member::Id : m_names.back() == "key" ? Member::Key : Member::Other;
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return m_depth > 0 && open(); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  enum class Member { Id, Key, Other };

  bool id(std::int64_t i) {
    if (m_depth == 1 && m_member == Member::Id) m_envelope.id = i;
    return value();
  }
  // A text that is not an object (a scalar or a list at the top) is no request.
  bool value() const { return m_depth > 0; }
  bool open() {
    ++m_depth;
    return true;
  }
  bool close() {
    --m_depth;
    return true;
  }

  RequestEnvelope m_envelope;
  std::deque<std::string> m_names;  // stable, for the views that m_seen holds
  detail::RepeatedNames m_seen;
  std::optional<std::string> m_problem;
  Member m_member = Member::Other;
  std::size_t m_depth = 0;
};

}  // namespace

std::optional<RequestEnvelope> scanRequestEnvelope(std::string_view json) {
  EnvelopeReader reader;
  rapidjson::MemoryStream in(json.data(), json.size());
  rapidjson::Reader parser;
  // Iterative: nested values, which are only skipped, may be nested deeply.
  if (parser.Parse<rapidjson::kParseIterativeFlag>(in, reader).IsError()) return std::nullopt;
  if (reader.problem()) throw DecodeError("A requisição" + *reader.problem(), reader.envelope().id);
  return reader.envelope();
}

}  // namespace ger::rpc
