/*
 * Runs the SELECT behind a packet and delivers its rows in the types the layout declares.
 * queryPacket gathers them into a DataPacket in memory, while queryPacketReplyFrame encodes each
 * row into the reply as the database hands it over. Both check the column count, convert values of
 * another kind and refuse unsendable text with the same message; the first looks for such text in
 * each row, the second only after the encoder has failed.
 */
#include "server/packet_query.h"

#include "base/exceptions.h"
#include "rpc/codec_error.h"
#include "rpc/message_codec.h"
#include "rpc/utf8.h"
#include "server/method_error.h"

namespace ger::server {

namespace {

// The SELECT must answer one column per field of the layout.
void checkColumnCount(std::size_t columns, const PacketLayout& layout) {
  // The row loops index layout.fields by column number, and this check keeps them in range. It
  // compares neither names nor order.
  if (columns != layout.fields.size()) {
    throw EDatabaseError("A consulta devolveu " + std::to_string(columns) + " colunas, esperadas " +
                         std::to_string(layout.fields.size()) + ".");
  }
}

// Writes the rows of a fetch into a reply as the database hands them over.
class ReplyRows final : public sql::RowVisitor {
 public:
  ReplyRows(const PacketLayout& layout, rpc::PacketRowWriter& rows)
      : m_layout(layout), m_rows(rows) {}

  void columns(const std::vector<FieldDef>& columns) override {
    checkColumnCount(columns.size(), m_layout);
  }

  void row(std::span<const sql::ColumnValue> values) override {
    try {
      writeRow(values);
    } catch (const rpc::EncodeError&) {
      // A text without a wire form is refused in the words of the packet path, which name it.
      Row row;
      // The whole row is copied, not just the failing value, because the message also quotes the
      // key fields. This cost arises only on failure.
      for (const sql::ColumnValue& value : values) row.push_back(value.toVariant());
      refuseUncleanText(m_layout, row);
      // Reached when no text in the row is at fault, so the encoder's own error goes on.
      throw;
    }
  }

 private:
  void writeRow(std::span<const sql::ColumnValue> values) {
    m_rows.beginRow();
    for (std::size_t i = 0; i < values.size(); ++i) {
      const sql::ColumnValue& value = values[i];
      const FieldType type = m_layout.fields[i].type;
      // Values that already fit are written without building a Variant. An integer 5 in a Float
      // field takes this branch and is sent as 5.0.
      if (!hasFieldType(value.kind(), type)) {
        m_rows.value(toFieldType(value.toVariant(), type));
        continue;
      }
      switch (value.kind()) {
        case VarType::Null: m_rows.null(); break;
        case VarType::String: m_rows.string(value.text()); break;
        case VarType::Integer: m_rows.integer(value.integer()); break;
        case VarType::Float: m_rows.floating(value.floating()); break;
        case VarType::DateTime: m_rows.dateTime(value.dateTime()); break;
        case VarType::Boolean: m_rows.value(value.toVariant()); break;
      }
    }
    m_rows.endRow();
  }

  const PacketLayout& m_layout;
  rpc::PacketRowWriter& m_rows;
};

}  // namespace

// Throws at the first faulty text and returns quietly if there is none. Values and fields are
// matched by position, so the row must follow the layout's order.
void refuseUncleanText(const PacketLayout& layout, const Row& row) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i].type() != VarType::String) continue;
    const rpc::TextFault fault = rpc::textFault(row[i].string());
    if (fault == rpc::TextFault::None) continue;
    std::string key;
    for (const std::string& name : layout.keyFields) {
      for (std::size_t k = 0; k < layout.fields.size(); ++k) {
        if (layout.fields[k].name != name) continue;
        // A key value can itself be the faulty text, so it passes through quotableText before it
        // enters the message. A key field that the layout does not carry is left out.
        key += (key.empty() ? "" : ", ") + name + " \"" + rpc::quotableText(row[k].toString()) + "\"";
      }
    }
    throw MethodError(rpc::textFaultMessage("O valor do campo " + layout.fields[i].name + " de " +
                                                layout.table + (key.empty() ? "" : " (" + key + ")"),
                                            fault) +
                      " Corrija esse registro no banco de dados.");
  }
}

// Tells whether a value can be sent without conversion. The match is strict: an integer does not
// count as a Float. Null fits every type, and a Boolean fits none, so it is always converted.
bool hasFieldType(VarType kind, FieldType type) {
  switch (kind) {
    case VarType::Null: return true;
    case VarType::String: return type == FieldType::String;
    case VarType::Float: return type == FieldType::Float;
    case VarType::Integer: return type == FieldType::Integer;
    case VarType::DateTime: return type == FieldType::DateTime;
    case VarType::Boolean: return false;
  }
  return false;
}

// Null stays null instead of becoming 0 or an empty text. A value of the right type comes back
// unchanged, and any other is converted, for dates by reading its text as ISO.
Variant toFieldType(const Variant& value, FieldType type) {
  if (value.isNull()) return value;
  switch (type) {
    case FieldType::String:
      return value.type() == VarType::String ? value : Variant(value.toString());
    case FieldType::Float:
      return value.type() == VarType::Float ? value : Variant(value.toDouble());
    case FieldType::Integer:
      return value.type() == VarType::Integer ? value : Variant(value.toInt());
    case FieldType::DateTime:
      if (value.type() == VarType::DateTime) return value;
      return Variant(IsoToDateTime(value.toString()));
  }
  return value;
}

DataPacket queryPacket(sql::Connection& db, const std::string& sql, const sql::Params& params,
                       const PacketLayout& layout) {
  sql::ResultSet result = db.query(sql, params);
  checkColumnCount(result.columns.size(), layout);
  DataPacket packet;
  packet.fields = layout.fields;
  packet.rows.reserve(result.rows.size());
  for (Row& row : result.rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (!hasFieldType(row[i].type(), layout.fields[i].type)) {
        row[i] = toFieldType(row[i], layout.fields[i].type);
      }
    }
    // Comes after the conversion, so that texts made by it are checked too. One refused row
    // abandons the whole packet.
    refuseUncleanText(layout, row);
    packet.rows.push_back(std::move(row));
  }
  return packet;
}

DataPacket queryPacket(sql::Connection& db, const PacketFetch& fetch) {
  return queryPacket(db, fetch.sql, fetch.params, fetch.layout);
}

std::string queryPacketReplyFrame(sql::Connection& db, const PacketFetch& fetch,
                                  const std::optional<std::int64_t>& id) {
  std::string frame;
  queryPacketReplyFrame(db, fetch, id, frame);
  return frame;
}

// The query runs inside the encoder's callback, so database errors and refused values leave
// through the encoder as exceptions. The visitor only borrows the layout and the writer and must
// not outlive the callback.
void queryPacketReplyFrame(sql::Connection& db, const PacketFetch& fetch,
                           const std::optional<std::int64_t>& id, std::string& frame) {
  rpc::encodePacketReplyFrame(
      id, fetch.layout.fields,
      [&](rpc::PacketRowWriter& rows) {
        ReplyRows visitor(fetch.layout, rows);
        db.queryRows(fetch.sql, fetch.params, visitor);
      },
      frame);
}

}  // namespace ger::server
