// A packet reply written row by row is the text of the reply of the same packet, and refuses
// what the packet's encoding refuses with the same message.

#include "rpc/packet_row_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rpc/codec_error.h"
#include "rpc/frame.h"
#include "rpc/message_codec.h"

namespace ger::rpc {
namespace {

// Each value through the writer call of its kind, as a database row would be written.
void writeTyped(PacketRowWriter& rows, const Variant& v) {
  switch (v.type()) {
    case VarType::Null: rows.null(); return;
    case VarType::String: rows.string(v.string()); return;
    case VarType::Integer: rows.integer(v.integer()); return;
    case VarType::Float: rows.floating(v.floating()); return;
    case VarType::DateTime: rows.dateTime(v.dateTime()); return;
    // A boolean has no typed call here, so both ways of writing end in value(), whose refusal is
    // compared with that of the packet encoder.
    case VarType::Boolean: rows.value(v); return;
  }
}

// The frame, or the message of the EncodeError.
template <class Encode>
std::string outcome(Encode encode) {
  try {
    // Success and refusal both come back as a string, so one EXPECT_EQ can compare either outcome.
    // The prefix below marks a refusal, and an exception of another type passes through and fails
    // the test.
    return encode();
  } catch (const EncodeError& e) {
    return "EncodeError: " + e.Message();
  }
}

std::string streamed(const std::optional<std::int64_t>& id, const DataPacket& p, bool typed) {
  return outcome([&] {
    // The encoder calls this lambda to obtain the rows. Values carry no field name, so they must
    // be written in the order of p.fields between beginRow and endRow. The writer is not told a
    // row's length in advance, so a row that is too short can be noticed at endRow at the
    // earliest.
    return encodePacketReplyFrame(id, p.fields, [&](PacketRowWriter& rows) {
      for (const Row& row : p.rows) {
        rows.beginRow();
        for (const Variant& v : row) typed ? writeTyped(rows, v) : rows.value(v);
        rows.endRow();
      }
    });
  });
}

TEST(PacketRowWriterTest, RowsWrittenOneByOneGiveTheFrameOfThePacket) {
  const std::vector<FieldDef> fields = {{"CDIMPOSTO", FieldType::String, 2},
                                        {"VRMINIMP", FieldType::Float, 0},
                                        {"DTINIREFSEMPER", FieldType::DateTime, 0},
                                        {"NRSEQ", FieldType::Integer, 0}};
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::vector<Row> rows;
  };
  // The expected outcome is not stored here but taken from the packet encoder, so an entry may be
  // accepted or refused as long as both sides agree. E7 E3 is "çã" in Latin-1, but in UTF-8 E7
  // must be followed by a continuation byte, which E3 is not. C0 AF spells "/" (2F) in two bytes
  // where one is enough. The last entry fails after a good row has already been written, so the
  // partial output must not come back as a frame.
  const Case cases[] = {
      {"no rows", {}},
      {"plain values",
       {{Variant("01"), Variant(0.1), Variant(EncodeDateTime(2024, 1, 31, 12, 30)),
         Variant(std::int64_t{7})},
        {Variant(), Variant(), Variant(), Variant()}}},
      {"integer into a float field", {{Variant("01"), Variant(std::int64_t{5}), Variant(), Variant()}}},
      {"texts to escape, accents, blanks and a long text",
       {{Variant("a\"b\\c\n\x01\x7f"), Variant(-0.0), Variant(), Variant(std::int64_t{-1})},
        {Variant("Ação   "), Variant(1e300), Variant(), Variant()},
        {Variant(std::string(70000, 'x')), Variant(), Variant(), Variant()}}},
      {"text that is not UTF-8", {{Variant(std::string("\xE7\xE3o")), Variant(), Variant(), Variant()}}},
      {"overlong UTF-8", {{Variant(std::string("\xC0\xAF")), Variant(), Variant(), Variant()}}},
      {"not a number", {{Variant(), Variant(std::nan("")), Variant(), Variant()}}},
      {"infinite", {{Variant(), Variant(-inf), Variant(), Variant()}}},
      {"float into an integer field", {{Variant(), Variant(), Variant(), Variant(2.5)}}},
      {"number into a text field", {{Variant(std::int64_t{12}), Variant(), Variant(), Variant()}}},
      {"text into a date field", {{Variant(), Variant(), Variant("2024-01-31"), Variant()}}},
      {"date into a float field", {{Variant(), Variant(TDateTime{45000}), Variant(), Variant()}}},
      {"boolean", {{Variant(true), Variant(), Variant(), Variant()}}},
      {"short row", {{Variant("01"), Variant(1.0)}}},
      {"long row", {{Variant("01"), Variant(1.0), Variant(), Variant(), Variant("x")}}},
      {"good row, then a bad one",
       {{Variant("01"), Variant(1.0), Variant(), Variant()},
        {Variant("02"), Variant("1,5"), Variant(), Variant()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DataPacket packet{fields, c.rows};
    // The reply is built with and without an id, since the id is part of the frame that surrounds
    // the rows.
    for (const std::optional<std::int64_t>& id : {std::optional<std::int64_t>(7),
                                                  std::optional<std::int64_t>()}) {
      const std::string expected = outcome([&] {
        return encodeReplyFrame({id, MethodResult::packet(packet)});
      });
      // The typed calls and the generic value() must both match, in the bytes of the frame as well
      // as in the wording of a refusal.
      EXPECT_EQ(streamed(id, packet, true), expected);
      EXPECT_EQ(streamed(id, packet, false), expected);
    }
  }
}

TEST(PacketRowWriterTest, ARefusedTextOrNumberNamesItsField) {
  // A template with fields but no rows; each case below copies it and adds its single row.
  const DataPacket packet{{{"NMIMPOSTO", FieldType::String, 30}, {"VRMAXIMP", FieldType::Float, 0}},
                          {}};
  const std::pair<Row, const char*> cases[] = {
      {{Variant(std::string("\xE7")), Variant()}, "NMIMPOSTO não é um texto UTF-8 válido"},
      {{Variant(), Variant(std::nan(""))}, "VRMAXIMP não é um número finito"},
  };
  for (const auto& [row, message] : cases) {
    SCOPED_TRACE(message);
    DataPacket p = packet;
    p.rows = {row};
    // Searches for a fragment because the result also carries the prefix added by outcome(), and
    // possibly more text around the message.
    EXPECT_NE(streamed(1, p, true).find(message), std::string::npos);
  }
}

TEST(PacketRowWriterTest, AReplyOverTheFrameLimitIsRefused) {
  const DataPacket packet{{{"T", FieldType::String, 0}}, {}};
  const std::string big(1 << 20, 'x');
  const std::string result = outcome([&] {
    return encodePacketReplyFrame(1, packet.fields, [&](PacketRowWriter& rows) {
      // Seventeen texts of 1 MiB are 17825792 bytes, above the limit of 16777216 even before
      // quotes and brackets are counted. Sixteen would reach the limit with the texts alone.
      for (int i = 0; i < 17; ++i) {
        rows.beginRow();
        rows.string(big);
        rows.endRow();
      }
    });
  });
  // On failure just the first 80 characters are printed, because a wrongly accepted frame would
  // put some 17 MiB in the log.
  EXPECT_NE(result.find("excede o limite de 16 MiB"), std::string::npos) << result.substr(0, 80);
}

}  // namespace
}  // namespace ger::rpc
