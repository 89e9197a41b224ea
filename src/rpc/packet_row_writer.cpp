/*
 * Writes packet rows value by value into a JSON writer owned elsewhere. beginRow opens an array,
 * each value call takes its field from next(), and endRow checks the count before closing. The
 * writer and the field list are held by reference, so both must outlive this object.
 */
#include "rpc/packet_row_writer.h"

#include <stdexcept>

#include "rpc/json_values_p.h"

namespace ger::rpc {

PacketRowWriter::PacketRowWriter(detail::JsonWriter& writer, const std::vector<FieldDef>& fields)
    : m_writer(writer), m_fields(fields) {}

void PacketRowWriter::beginRow() {
  if (m_inRow) throw std::logic_error("PacketRowWriter: beginRow inside a row");
  m_inRow = true;
  m_values = 0;
  m_writer.StartArray();
}

const FieldDef* PacketRowWriter::next() {
  if (!m_inRow) throw std::logic_error("PacketRowWriter: a value outside a row");
  // With 2 fields, a third value gets index 2 and a null field, so nothing is written, yet
  // m_values becomes 3.
  const std::size_t index = m_values++;
  return index < m_fields.size() ? &m_fields[index] : nullptr;
}

void PacketRowWriter::null() {
  if (next()) m_writer.Null();
}

void PacketRowWriter::string(std::string_view text) {
  if (const FieldDef* field = next()) detail::writeTextValue(m_writer, text, *field);
}

void PacketRowWriter::integer(std::int64_t value) {
  if (const FieldDef* field = next()) detail::writeIntegerValue(m_writer, value, *field);
}

void PacketRowWriter::floating(double value) {
  if (const FieldDef* field = next()) detail::writeFloatValue(m_writer, value, *field);
}

void PacketRowWriter::dateTime(TDateTime value) {
  if (const FieldDef* field = next()) detail::writeDateTimeValue(m_writer, value, *field);
}

void PacketRowWriter::value(const Variant& value) {
  if (const FieldDef* field = next()) detail::writeValue(m_writer, value, *field);
}

void PacketRowWriter::endRow() {
  if (!m_inRow) throw std::logic_error("PacketRowWriter: endRow outside a row");
  // When this throws, the array stays open and inRow() stays true.
  detail::checkRowLength(m_values, m_fields.size());
  m_writer.EndArray();
  m_inRow = false;
}

}  // namespace ger::rpc
