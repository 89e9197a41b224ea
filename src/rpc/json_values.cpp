/*
 * Writes packets, deltas and single values as JSON and reads them back from a parsed document. In
 * both directions the field list comes first, because a row is a bare list of values whose types
 * and count are checked against it. Writing raises EncodeError on a mismatch; reading raises
 * DecodeError with a text that says where the fault is. The field lists written last are kept as
 * text per thread, and a document parsed here keeps its strings in the caller's buffer.
 */
#include "rpc/json_values_p.h"

#include <cmath>

#include "base/date_time.h"
#include "rpc/codec_error.h"
#include "rpc/utf8.h"

namespace ger::rpc::detail {

namespace {

// A String field carries its size even when it is 0, another type only when it is positive.
// readFields accepts a field without a size and leaves def.size as FieldDef sets it.
void writeFieldList(JsonWriter& writer, const std::vector<FieldDef>& fields) {
  writer.StartArray();
  for (const FieldDef& f : fields) {
    writer.StartObject();
    writer.Key("name");
    writer.String(f.name.data(), f.name.size());
    writer.Key("type");
    writer.String(FieldTypeName(f.type));
    if (f.type == FieldType::String || f.size > 0) {
      writer.Key("size");
      writer.Int(f.size);
    }
    writer.EndObject();
  }
  writer.EndArray();
}

// The text of the field lists written last on this thread. A server sends the same few field
// lists over and over (one per kind of packet), and comparing a list costs far less than
// writing it again. Measured with server_bench: the one-row fetch took 1.53 to 1.83 times the
// bare echo with this cache and 1.93 to 1.99 without it, against a goal of 2.00.
struct WrittenFields {
  std::vector<FieldDef> fields;
  std::string json;
};
// Upper bound of lists kept per thread, and so of the comparisons that writeFields makes before it
// writes a list anew.
constexpr std::size_t kWrittenFieldLists = 8;

void writeFields(JsonWriter& writer, const std::vector<FieldDef>& fields) {
  // Both variables belong to the thread, so the cache needs no lock.
  thread_local std::vector<WrittenFields> written;
  thread_local std::size_t replace = 0;
  writer.Key("fields");
  for (const WrittenFields& w : written) {
    if (w.fields == fields) {
      writer.Raw(w.json);
      return;
    }
  }
  // A writer of its own gives the list's text separately, so that it can be inserted here and also
  // kept for later calls.
  JsonWriter list;
  writeFieldList(list, fields);
  WrittenFields entry{fields, list.take()};
  // This has to come before the moves below, which leave entry.json without a dependable value.
  writer.Raw(entry.json);
  if (written.size() < kWrittenFieldLists) {
    written.push_back(std::move(entry));
  } else {
    // The oldest entry gives way, whether or not it was used lately. With eight lists kept, the
    // ninth goes to slot 0 and the tenth to slot 1; after slot 7 the index wraps to 0.
    written[replace] = std::move(entry);
    replace = (replace + 1) % kWrittenFieldLists;
  }
}

void writeRow(JsonWriter& writer, const Row& row, const std::vector<FieldDef>& fields) {
  // Equal lengths are what keeps fields[i] in range in the loop below.
  checkRowLength(row.size(), fields.size());
  writer.StartArray();
  for (std::size_t i = 0; i < row.size(); ++i) writeValue(writer, row[i], fields[i]);
  writer.EndArray();
}

const char* jsonTypeName(const rapidjson::Value& v) {
  if (v.IsNull()) return "nulo";
  if (v.IsBool()) return "booleano";
  if (v.IsNumber()) return "número";
  if (v.IsString()) return "texto";
  if (v.IsArray()) return "lista";
  return "objeto";
}

// A null pointer means that the member is absent. A member present with the JSON value null gives
// a pointer to that null value, so callers can tell the two apart.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
  auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// `where` gives the place of the value for an error message; it is only called on an error,
// so that reading a large packet builds no texts.
template <class Where>
Variant readValue(const rapidjson::Value& v, const FieldDef& field, const Where& where) {
  // Null is accepted for a field of whatever type, before the type is looked at; writeValue
  // likewise writes null without checking the field.
  if (v.IsNull()) return Variant();
  const auto valueSubject = [&] { return "O valor do campo " + field.name; };
  const auto wrong = [&](const char* expected) {
    return DecodeError(where() + ": o valor do campo " + field.name + " deve ser " + expected +
                       ", mas é " + jsonTypeName(v) + ".");
  };
  switch (field.type) {
    case FieldType::String:
      if (!v.IsString()) throw wrong("um texto");
      return Variant(cleanText(v, valueSubject));
    case FieldType::Integer:
      // IsInt64 holds only for whole-number literals in the signed 64-bit range: 5 passes, while
      // 5.0 and 9223372036854775808 are refused.
      if (!v.IsInt64()) throw wrong("um número inteiro");
      return Variant(v.GetInt64());
    case FieldType::Float: {
      // A whole-number literal is accepted as well, so 3 in a Float field is read as 3.0.
      if (!v.IsNumber()) throw wrong("um número");
      // The parser can turn extreme literals (such as 1e-324) into values without a finite
      // double; they could never be written back.
      const double d = v.GetDouble();
      if (!std::isfinite(d)) {
        throw DecodeError(where() + ": o valor do campo " + field.name + " está fora do intervalo dos números.");
      }
      return Variant(d);
    }
    case FieldType::DateTime: {
      if (!v.IsString()) throw wrong("uma data no formato AAAA-MM-DDTHH:MM:SS");
      const std::string iso = cleanText(v, valueSubject);
      try {
        return Variant(IsoToDateTime(iso));
      } catch (const EConvertError&) {
        // The conversion error becomes a DecodeError, so a caller has one exception type to handle
        // for bad input.
        throw DecodeError(where() + ": o valor do campo " + field.name + " (\"" + iso +
                          "\") não é uma data no formato AAAA-MM-DDTHH:MM:SS.");
      }
    }
  }
  // Each case above returns or throws, so only a type outside them gets here.
  return Variant();
}

// Reads and checks the field list that the rows are then read against. An empty list passes; a
// field needs a nonempty name that no earlier field has and a known type, while its size is
// optional. Fields keep their order, since row values are matched to them by position.
std::vector<FieldDef> readFields(const rapidjson::Value& object, const std::string& what) {
  const rapidjson::Value* fields = member(object, "fields");
  if (!fields || !fields->IsArray()) throw DecodeError(what + ": falta a lista \"fields\".");
  std::vector<FieldDef> out;
  out.reserve(fields->Size());
  RepeatedNames names;
  for (rapidjson::SizeType i = 0; i < fields->Size(); ++i) {
    const rapidjson::Value& f = (*fields)[i];
    const auto where = [&] { return what + ": campo " + std::to_string(i + 1); };
    if (!f.IsObject()) throw DecodeError(where() + " não é um objeto.");
    // A lookup by name yields a single member, so a repeated one would go unnoticed if it were not
    // refused first.
    refuseRepeatedMembers(f, where);
    const rapidjson::Value* name = member(f, "name");
    if (!name || !name->IsString() || name->GetStringLength() == 0) {
      throw DecodeError(where() + " sem nome.");
    }
    FieldDef def;
    def.name = cleanText(*name, [&] { return where() + ": o nome"; });
    const rapidjson::Value* type = member(f, "type");
    if (!type || !type->IsString()) throw DecodeError(where() + " (" + def.name + ") sem tipo.");
    const std::string typeName = cleanText(*type, [&] { return where() + " (" + def.name + "): o tipo"; });
    const auto parsed = FieldTypeFromName(typeName);
    if (!parsed) {
      throw DecodeError(where() + " (" + def.name + ") tem tipo desconhecido \"" + typeName + "\".");
    }
    def.type = *parsed;
    if (const rapidjson::Value* size = member(f, "size")) {
      // IsInt limits the size to the range of a 32-bit int, so GetInt is valid; a size of 0 is
      // allowed.
      if (!size->IsInt() || size->GetInt() < 0) {
        throw DecodeError(where() + " (" + def.name + ") tem tamanho inválido.");
      }
      def.size = size->GetInt();
    }
    // The name is passed as the document holds it, in characters that stay in place during the
    // loop, whereas def.name is moved into the result just below.
    if (!names.add({name->GetString(), name->GetStringLength()})) {
      throw DecodeError(where() + ": nome repetido " + def.name + ".");
    }
    out.push_back(std::move(def));
  }
  return out;
}

// Matches values to fields by position. The count is compared first, so fields[i] stays in range:
// two values for three fields fail with "tem 2 valores, mas há 3 campos".
template <class Where>
Row readRow(const rapidjson::Value& v, const std::vector<FieldDef>& fields,
            const Where& where) {
  if (!v.IsArray()) throw DecodeError(where() + " não é uma lista de valores.");
  if (v.Size() != fields.size()) {
    throw DecodeError(where() + " tem " + std::to_string(v.Size()) + " valores, mas há " +
                      std::to_string(fields.size()) + " campos.");
  }
  Row row;
  row.reserve(fields.size());
  for (rapidjson::SizeType i = 0; i < v.Size(); ++i) row.push_back(readValue(v[i], fields[i], where));
  return row;
}

}  // namespace

namespace {

EncodeError valueMismatch(const FieldDef& field) {
  return EncodeError("O valor do campo " + field.name + " não corresponde ao tipo " +
                     FieldTypeName(field.type) + ".");
}

}  // namespace

void writeTextValue(JsonWriter& writer, std::string_view text, const FieldDef& field) {
  if (field.type != FieldType::String) throw valueMismatch(field);
  // The wire carries clean text only: a text stored in another encoding would make the whole
  // message unreadable to the receiver, and the receiver refuses U+0000.
  if (const TextFault fault = textFault(text); fault != TextFault::None) {
    throw EncodeError(textFaultMessage("O valor do campo " + field.name, fault));
  }
  // The length is passed along because a string_view need not end in a zero byte.
  writer.String(text.data(), text.size());
}

// An integer may also go into a Float field, but writeFloatValue takes no Integer field, so the
// reverse is refused. As a double, a value beyond 2^53 in magnitude can be rounded:
// 9007199254740993 is written as 9007199254740992.
void writeIntegerValue(JsonWriter& writer, std::int64_t value, const FieldDef& field) {
  switch (field.type) {
    case FieldType::Integer:
      writer.Int64(value);
      return;
    case FieldType::Float:
      writeFloatValue(writer, static_cast<double>(value), field);
      return;
    default:
      throw valueMismatch(field);
  }
}

void writeFloatValue(JsonWriter& writer, double value, const FieldDef& field) {
  if (field.type != FieldType::Float) throw valueMismatch(field);
  // JSON has no number form for NaN or the infinities; refusing them here lets the error name the
  // field.
  if (!std::isfinite(value)) {
    throw EncodeError("O valor do campo " + field.name + " não é um número finito.");
  }
  writer.Double(value);
}

void writeDateTimeValue(JsonWriter& writer, TDateTime value, const FieldDef& field) {
  // The date travels as a JSON string, the form that readValue expects for this field type.
  if (field.type != FieldType::DateTime) throw valueMismatch(field);
  const std::string iso = DateTimeToIso(value);
  writer.String(iso.data(), iso.size());
}

// Chooses by the type the value holds, not by the field's; the function called then checks that
// the field can take it.
void writeValue(JsonWriter& writer, const Variant& value, const FieldDef& field) {
  switch (value.type()) {
    case VarType::Null:
      writer.Null();
      return;
    case VarType::String:
      writeTextValue(writer, value.string(), field);
      return;
    case VarType::Integer:
      writeIntegerValue(writer, value.integer(), field);
      return;
    case VarType::Float:
      writeFloatValue(writer, value.floating(), field);
      return;
    case VarType::DateTime:
      writeDateTimeValue(writer, value.dateTime(), field);
      return;
    // No field type takes a Boolean, so it ends in the mismatch error below.
    case VarType::Boolean:
      break;
  }
  throw valueMismatch(field);
}

void checkRowLength(std::size_t values, std::size_t fields) {
  if (values != fields) {
    throw EncodeError("A linha tem " + std::to_string(values) + " valores, mas há " +
                      std::to_string(fields) + " campos.");
  }
}

// Leaves the object and its "rows" array open. The caller writes the rows next, each with as many
// values as there are fields, and must then call writePacketEnd once to close both.
void writePacketStart(JsonWriter& writer, const std::vector<FieldDef>& fields) {
  writer.StartObject();
  writeFields(writer, fields);
  writer.Key("rows");
  writer.StartArray();
}

void writePacketEnd(JsonWriter& writer) {
  writer.EndArray();
  writer.EndObject();
}

void writePacket(JsonWriter& writer, const DataPacket& packet) {
  writePacketStart(writer, packet.fields);
  // Taken after the field list is written, so that the difference below counts row text alone.
  const std::size_t start = writer.size();
  for (const Row& row : packet.rows) {
    writeRow(writer, row, packet.fields);
    // Rows of one packet are alike in size: room for the rest, from the first one, saves
    // growing (and copying) a large reply again and again.
    if (&row == &packet.rows.front()) {
      // The 1 allows for the comma between rows and 9/8 adds an eighth to spare. A first row of
      // 100 bytes in a packet of 9 rows gives 101 * 8 * 9 / 8 = 909 bytes. With a single row the
      // product is 0. It is an estimate only: longer rows later on can still make the buffer grow.
      writer.reserve((writer.size() - start + 1) * (packet.rows.size() - 1) * 9 / 8);
    }
  }
  writePacketEnd(writer);
}

// Writes the changes in the order of the delta, under one field list shared by old and new rows.
// Rows are written whole, including values that an update left alone, because checkRowLength
// demands a value for each field.
void writeDelta(JsonWriter& writer, const Delta& delta) {
  writer.StartObject();
  writeFields(writer, delta.fields);
  writer.Key("changes");
  writer.StartArray();
  for (const DeltaChange& change : delta.changes) {
    writer.StartObject();
    writer.Key("op");
    // An insert has only a new row and a delete only an old one; the other row of the change is
    // not written. readDelta requires these same rows for each operation, so the two must be
    // changed together.
    switch (change.op) {
      case ChangeOp::Insert:
        writer.String("insert");
        writer.Key("new");
        writeRow(writer, change.newRow, delta.fields);
        break;
      case ChangeOp::Update:
        writer.String("update");
        writer.Key("old");
        writeRow(writer, change.oldRow, delta.fields);
        writer.Key("new");
        writeRow(writer, change.newRow, delta.fields);
        break;
      case ChangeOp::Delete:
        writer.String("delete");
        writer.Key("old");
        writeRow(writer, change.oldRow, delta.fields);
        break;
    }
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
}

// Checks one member name and records it in `names`, so the same set must serve all the members of
// one object and no other. The result is the tail of a message, such as " repete o membro
// "rows".", meant to follow the text that names the object; nullopt means the name is fine. Text
// faults are checked first, so a name that is not clean text is never quoted.
std::optional<std::string> memberNameProblem(std::string_view name, RepeatedNames& names) {
  if (const TextFault fault = textFault(name); fault != TextFault::None) {
    return textFaultMessage(": o nome de um membro", fault);
  }
  if (!names.add(name)) return " repete o membro \"" + std::string(name) + "\".";
  return std::nullopt;
}

DataPacket readPacket(const rapidjson::Value& value, const std::string& what) {
  if (!value.IsObject()) throw DecodeError(what + ": não é um objeto.");
  refuseRepeatedMembers(value, [&] { return what + ": o objeto"; });
  DataPacket packet;
  // The fields must be read before the rows, whose length and types are checked against them.
  packet.fields = readFields(value, what);
  const rapidjson::Value* rows = member(value, "rows");
  if (!rows || !rows->IsArray()) throw DecodeError(what + ": falta a lista \"rows\".");
  // The size counts elements already parsed, so the room reserved is in proportion to the message
  // received.
  packet.rows.reserve(rows->Size());
  for (rapidjson::SizeType i = 0; i < rows->Size(); ++i) {
    // Rows are counted from 1 in messages: a fault in rows[0] is reported at "a linha 1".
    packet.rows.push_back(readRow((*rows)[i], packet.fields,
                                  [&] { return what + ": a linha " + std::to_string(i + 1); }));
  }
  return packet;
}

// Reads the changes in order, each checked against the one field list of the delta. The first
// fault ends the reading with an exception, so a partly read delta is never returned.
Delta readDelta(const rapidjson::Value& value, const std::string& what) {
  if (!value.IsObject()) throw DecodeError(what + ": não é um objeto.");
  refuseRepeatedMembers(value, [&] { return what + ": o objeto"; });
  Delta delta;
  delta.fields = readFields(value, what);
  const rapidjson::Value* changes = member(value, "changes");
  if (!changes || !changes->IsArray()) throw DecodeError(what + ": falta a lista \"changes\".");
  delta.changes.reserve(changes->Size());
  for (rapidjson::SizeType i = 0; i < changes->Size(); ++i) {
    const rapidjson::Value& c = (*changes)[i];
    const std::string where = what + ": a alteração " + std::to_string(i + 1);
    if (!c.IsObject()) throw DecodeError(where + " não é um objeto.");
    refuseRepeatedMembers(c, [&] { return where; });
    const rapidjson::Value* op = member(c, "op");
    if (!op || !op->IsString()) throw DecodeError(where + " não diz a operação (\"op\").");
    DeltaChange change;
    const std::string opName = cleanText(*op, [&] { return where + ": a operação"; });
    // The two flags say which rows the operation must bring: both for "update", only the new for
    // "insert", only the old for "delete". Neither set means an unknown operation. A row that the
    // operation does not need is left unread, and its place in the change stays as DeltaChange
    // sets it.
    const bool needsOld = opName == "update" || opName == "delete";
    const bool needsNew = opName == "update" || opName == "insert";
    if (!needsOld && !needsNew) {
      throw DecodeError(where + " tem operação desconhecida \"" + opName + "\".");
    }
    // Unknown names were refused above, so whatever is neither insert nor update is a delete.
    change.op = opName == "insert" ? ChangeOp::Insert
                : opName == "update" ? ChangeOp::Update
                                     : ChangeOp::Delete;
    if (needsOld) {
      const rapidjson::Value* old = member(c, "old");
      if (!old) throw DecodeError(where + " (" + opName + ") não traz os valores originais (\"old\").");
      // The place ends in a comma because readRow continues the sentence: "a alteração 2, valores
      // originais, tem 1 valores, mas há 3 campos."
      change.oldRow = readRow(*old, delta.fields, [&] { return where + ", valores originais,"; });
    }
    if (needsNew) {
      const rapidjson::Value* now = member(c, "new");
      if (!now) throw DecodeError(where + " (" + opName + ") não traz os valores novos (\"new\").");
      change.newRow = readRow(*now, delta.fields, [&] { return where + ", valores novos,"; });
    }
    delta.changes.push_back(std::move(change));
  }
  return delta;
}

// Fills `buffer` with a copy that the parser may overwrite, and tells whether the text holds a
// backslash. Without one there are no escapes, so the decoded strings are the same bytes that were
// scanned here; parseInPlace then skips checking them again. `json` must not point into `buffer`,
// which is rewritten.
bool copyForParse(std::string_view json, std::string& buffer) {
  // A zero byte would end the in-place parse early and hide what follows; JSON text never holds
  // one (inside strings it must be escaped).
  const MessageText scan = scanMessageText(json);
  if (scan.fault != TextFault::None) {
    throw DecodeError("A mensagem não é um JSON válido (texto que não é UTF-8).");
  }
  // The terminating zero, and room behind it for the sixteen-byte string scans, which read
  // whole aligned blocks.
  buffer.reserve(json.size() + 17);
  buffer.assign(json);
  // The zeros count towards the string's size, so a scan past the end of the text still reads
  // inside it: a message of 100 bytes gives a buffer of 116.
  buffer.append(16, '\0');
  return scan.hasBackslash;
}

// The in-place parse decodes strings within `buffer` and the document points to them there, so
// `buffer` must outlive the document and stay unchanged while it is in use.
void parseDocument(rapidjson::Document& document, std::string_view json, std::string& buffer) {
  copyForParse(json, buffer);
  document.ParseInsitu<kParseFlags>(buffer.data());
  // HasParseError is true for this error too, so the specific message has to be tried before the
  // general one.
  if (document.GetParseError() == rapidjson::kParseErrorStringUnicodeSurrogateInvalid) {
    throw DecodeError("Um texto da mensagem não é UTF-8 válido (\\u de um substituto sem par na "
                      "posição " + std::to_string(document.GetErrorOffset()) + ").");
  }
  if (document.HasParseError()) {
    throw DecodeError("A mensagem não é um JSON válido (erro na posição " +
                      std::to_string(document.GetErrorOffset()) + ").");
  }
}

// Gives callers outside this unit the field list alone, with all the checks of readFields and
// without touching the rows.
std::vector<FieldDef> readPacketFields(const rapidjson::Value& packet, const std::string& what) {
  return readFields(packet, what);
}

Variant readFieldValue(const rapidjson::Value& value, const FieldDef& field) {
  try {
    // With an empty place the messages of readValue begin with the separator, as in ": o valor do
    // campo X deve ser um texto, mas é número."
    return readValue(value, field, [] { return std::string(); });
  } catch (const DecodeError& e) {
    // The place is the caller's: without one the message starts with its separator.
    std::string message = e.what();
    // The prefix is tested because a message about unclean text is built from valueSubject, which
    // puts no separator in front.
    if (message.rfind(": ", 0) == 0) message.erase(0, 2);
    // Once the separator is gone the message starts in lower case, so "o valor do campo" becomes
    // "O valor do campo". Only the letters a to z are changed; a first byte of a multibyte
    // character stays as it is.
    if (!message.empty() && message[0] >= 'a' && message[0] <= 'z') message[0] = char(message[0] - 'a' + 'A');
    throw DecodeError(message);
  }
}

}  // namespace ger::rpc::detail
