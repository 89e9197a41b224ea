#include "rpc/reply_reader_p.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/date_time.h"
#include "base/exceptions.h"
#include "rpc/in_place_parse_p.h"
#include "rpc/json_values_p.h"

namespace ger::rpc::detail {

namespace {

// Receives the parser's events and builds the reply (or the lone packet) as they arrive. Every
// handler returns false, which stops the parse, on anything outside the usual shape; the caller
// then leaves the text to the document decoder, so nothing here words an error.
class ReplyReader {
 public:
  // `packetOnly`: the text is a packet by itself rather than a whole reply.
  explicit ReplyReader(bool packetOnly) : m_packetOnly(packetOnly) {}

  bool done() const { return m_at == At::Done; }
  Reply takeReply();
  DataPacket takePacket() { return std::move(m_packets.front()); }

  bool Null() {
    if (m_at == At::Row) return addValue();
    if (m_expect == Expect::Id) return consumed(true);
    return false;
  }
  bool Bool(bool b) {
    if (m_expect != Expect::Ok) return false;
    m_okValue = b;
    return consumed(true);
  }
  bool Int(int i) { return integer(i); }
  bool Uint(unsigned u) { return integer(u); }
  bool Int64(std::int64_t i) { return integer(i); }
  bool Uint64(std::uint64_t u) {
    // Beyond the integers of the packets; only a float field could take it.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return number(static_cast<double>(u));
    }
    return integer(static_cast<std::int64_t>(u));
  }
  bool Double(double d) { return number(d); }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
  bool String(const char* s, rapidjson::SizeType length, bool);
  bool StartObject();
  bool Key(const char* s, rapidjson::SizeType length, bool);
  bool EndObject(rapidjson::SizeType);
  bool StartArray();
  bool EndArray(rapidjson::SizeType);

 private:
  // The container the parser is in.
  enum class At { Top, Reply, Result, Data, Packet, Fields, Field, Rows, Row, Done };
  // The member whose value comes next.
  enum class Expect { None, Id, Result, Ok, Error, Data, Fields, Rows, Name, Type, Size };

  // Members seen in the current object, to refuse repeated ones (the document decoder takes
  // the first of them).
  enum Seen : unsigned {
    kId = 1, kResult = 2, kOk = 4, kError = 8, kData = 16, kFields = 32, kRows = 64,
    kName = 128, kType = 256, kSize = 512
  };

  bool consumed(bool accepted) {
    m_expect = Expect::None;
    return accepted;
  }
  bool member(unsigned& seen, Seen which, Expect next) {
    if (seen & which) return false;
    seen |= which;
    m_expect = next;
    return true;
  }
  // Compares with a literal of known length, which the compiler turns into a few loads.
  template <std::size_t N>
  static bool is(const char* s, rapidjson::SizeType length, const char (&name)[N]) {
    return length == N - 1 && std::memcmp(s, name, N - 1) == 0;
  }

  bool integer(std::int64_t v);
  bool number(double d);
  // Builds the row's next value in place from `args` (nothing for a null).
  template <class... Args>
  bool addValue(Args&&... args) {
    Row& row = m_packets.back().rows.back();
    if (row.size() == m_packets.back().fields.size()) return false;
    row.emplace_back(std::forward<Args>(args)...);
    return true;
  }
  const FieldDef* nextField() const {
    const DataPacket& p = m_packets.back();
    const std::size_t i = p.rows.back().size();
    return i < p.fields.size() ? &p.fields[i] : nullptr;
  }
  bool endField();

  static constexpr std::size_t kUsualFields = 16;

  const bool m_packetOnly;
  At m_at = At::Top;
  Expect m_expect = Expect::None;

  unsigned m_replySeen = 0;
  unsigned m_resultSeen = 0;
  unsigned m_packetSeen = 0;
  unsigned m_fieldSeen = 0;

  std::optional<std::int64_t> m_id;
  bool m_textResult = false;
  bool m_okValue = false;
  std::string m_text;  // the result text, or the error
  std::vector<DataPacket> m_packets;
  FieldDef m_field;
};

Reply ReplyReader::takeReply() {
  Reply reply;
  reply.id = m_id;
  if (m_textResult) {
    reply.result = MethodResult::text(std::move(m_text));
  } else if (!m_okValue) {
    reply.result = MethodResult::failure(std::move(m_text));
  } else {
    reply.result = MethodResult::packets(std::move(m_packets));
  }
  return reply;
}

bool ReplyReader::integer(std::int64_t v) {
  if (m_at == At::Row) {
    const FieldDef* field = nextField();
    if (!field) return false;
    if (field->type == FieldType::Integer) return addValue(v);
    if (field->type == FieldType::Float) return addValue(static_cast<double>(v));
    return false;
  }
  if (m_expect == Expect::Id) {
    m_id = v;
    return consumed(true);
  }
  if (m_expect == Expect::Size) {
    if (v < 0 || v > INT_MAX) return false;
    m_field.size = static_cast<int>(v);
    return consumed(true);
  }
  return false;
}

bool ReplyReader::number(double d) {
  if (m_at != At::Row) return false;
  const FieldDef* field = nextField();
  // Extreme literals can parse to values that are not finite; the document decoder words it.
  if (!field || field->type != FieldType::Float || !std::isfinite(d)) return false;
  return addValue(d);
}

bool ReplyReader::String(const char* s, rapidjson::SizeType length, bool) {
  if (m_at == At::Row) {
    const FieldDef* field = nextField();
    if (!field) return false;
    if (field->type == FieldType::String) return addValue(std::string(s, length));
    if (field->type != FieldType::DateTime) return false;
    try {
      return addValue(IsoToDateTime(std::string(s, length)));
    } catch (const EConvertError&) {
      return false;
    }
  }
  switch (m_expect) {
    case Expect::Result:
      m_textResult = true;
      m_text.assign(s, length);
      return consumed(true);
    case Expect::Error:
      m_text.assign(s, length);
      return consumed(true);
    case Expect::Name:
      m_field.name.assign(s, length);
      return consumed(length > 0);
    case Expect::Type: {
      const auto type = FieldTypeFromName(std::string(s, length));
      if (type) m_field.type = *type;
      return consumed(type.has_value());
    }
    default:
      return false;
  }
}

bool ReplyReader::StartObject() {
  switch (m_at) {
    case At::Top:
      m_at = m_packetOnly ? At::Packet : At::Reply;
      if (m_packetOnly) m_packets.emplace_back();
      return true;
    case At::Data:
      m_at = At::Packet;
      m_packetSeen = 0;
      m_packets.emplace_back();
      return true;
    case At::Fields:
      m_at = At::Field;
      m_fieldSeen = 0;
      m_field = FieldDef();
      return true;
    default:
      if (m_expect != Expect::Result) return false;
      m_at = At::Result;
      return consumed(true);
  }
}

bool ReplyReader::Key(const char* s, rapidjson::SizeType length, bool) {
  switch (m_at) {
    case At::Reply:
      if (is(s, length, "id")) return member(m_replySeen, kId, Expect::Id);
      if (is(s, length, "result")) return member(m_replySeen, kResult, Expect::Result);
      return false;
    case At::Result:
      if (is(s, length, "ok")) return member(m_resultSeen, kOk, Expect::Ok);
      if (is(s, length, "error")) return member(m_resultSeen, kError, Expect::Error);
      if (is(s, length, "data")) return member(m_resultSeen, kData, Expect::Data);
      return false;
    case At::Packet:
      if (is(s, length, "fields")) return member(m_packetSeen, kFields, Expect::Fields);
      // Rows can only be typed once the fields are known.
      if (is(s, length, "rows")) {
        return (m_packetSeen & kFields) && member(m_packetSeen, kRows, Expect::Rows);
      }
      return false;
    case At::Field:
      if (is(s, length, "name")) return member(m_fieldSeen, kName, Expect::Name);
      if (is(s, length, "type")) return member(m_fieldSeen, kType, Expect::Type);
      if (is(s, length, "size")) return member(m_fieldSeen, kSize, Expect::Size);
      return false;
    default:
      return false;
  }
}

bool ReplyReader::endField() {
  if ((m_fieldSeen & (kName | kType)) != (kName | kType)) return false;
  std::vector<FieldDef>& fields = m_packets.back().fields;
  for (const FieldDef& earlier : fields) {
    if (earlier.name == m_field.name) return false;
  }
  fields.push_back(std::move(m_field));
  m_at = At::Fields;
  return true;
}

bool ReplyReader::EndObject(rapidjson::SizeType) {
  switch (m_at) {
    case At::Reply:
      if (!(m_replySeen & kResult)) return false;
      m_at = At::Done;
      return true;
    case At::Result:
      // The same requirements as the document decoder: "ok", then the error text of a failure
      // or the packets of a success.
      if (!(m_resultSeen & kOk)) return false;
      if (!(m_resultSeen & (m_okValue ? kData : kError))) return false;
      m_at = At::Reply;
      return true;
    case At::Packet:
      if ((m_packetSeen & (kFields | kRows)) != (kFields | kRows)) return false;
      m_at = m_packetOnly ? At::Done : At::Data;
      return true;
    case At::Field:
      return endField();
    default:
      return false;
  }
}

bool ReplyReader::StartArray() {
  if (m_at == At::Rows) {
    DataPacket& p = m_packets.back();
    p.rows.emplace_back().reserve(p.fields.size());
    m_at = At::Row;
    return true;
  }
  switch (m_expect) {
    case Expect::Data:
      m_at = At::Data;
      return consumed(true);
    case Expect::Fields:
      // Room for the fields of the usual packets at once, rather than growing and moving them
      // field by field.
      m_packets.back().fields.reserve(kUsualFields);
      m_at = At::Fields;
      return consumed(true);
    case Expect::Rows:
      m_at = At::Rows;
      return consumed(true);
    default:
      return false;
  }
}

bool ReplyReader::EndArray(rapidjson::SizeType) {
  switch (m_at) {
    case At::Data:
      m_at = At::Result;
      return true;
    case At::Fields:
    case At::Rows:
      m_at = At::Packet;
      return true;
    case At::Row: {
      const DataPacket& p = m_packets.back();
      if (p.rows.back().size() != p.fields.size()) return false;
      m_at = At::Rows;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool streamReply(std::string_view json, Reply& reply) {
  ReplyReader reader(false);
  if (!parseInPlace(json, reader)) return false;
  reply = reader.takeReply();
  return true;
}

bool streamPacket(std::string_view json, DataPacket& packet) {
  ReplyReader reader(true);
  if (!parseInPlace(json, reader)) return false;
  packet = reader.takePacket();
  return true;
}

}  // namespace ger::rpc::detail
