#pragma once
// Writes the rows of a packet straight into a reply being encoded (encodePacketReplyFrame in
// message_codec.h), one value at a time, without building the packet first. The text and the
// checks are those of a DataPacket's rows: each value must fit its field's type, texts must be
// UTF-8, numbers finite, and a row must have one value per field (EncodeError otherwise).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/data_packet.h"
#include "base/variant.h"

namespace ger::rpc {

namespace detail {
class JsonWriter;
}

class PacketRowWriter {
 public:
  // Made by the codec around its writer, for the packet of `fields`.
  PacketRowWriter(detail::JsonWriter& writer, const std::vector<FieldDef>& fields);

  void beginRow();
  // The next value of the row, of the named kind.
  void null();
  void string(std::string_view text);
  void integer(std::int64_t value);
  void floating(double value);
  void dateTime(TDateTime value);
  // The next value, of the variant's kind.
  void value(const Variant& value);
  // Ends the row; EncodeError when it had not one value per field.
  void endRow();

  // Whether a row was begun and not ended.
  bool inRow() const { return m_inRow; }

 private:
  // The field of the next value (counted), or null past the last field: such values are only
  // counted, so that endRow reports the row's length.
  const FieldDef* next();

  detail::JsonWriter& m_writer;
  const std::vector<FieldDef>& m_fields;
  std::size_t m_values = 0;
  bool m_inRow = false;
};

}  // namespace ger::rpc
