/*
 * Decodes a JSON document of named tables, collecting problems as it goes instead of stopping at
 * the first bad value. decodeRegisterDocument parses the text, takes the scalar members in one
 * pass, then hands "tables" and "references" to readTables, which calls readRows for each packet.
 * They all append to one problem list, so the problems of the tables come before those of the
 * references.
 */
#include "rpc/register_document.h"

#include "rpc/codec_error.h"
#include "rpc/json_values_p.h"

namespace ger::rpc {

namespace {

using detail::kParseFlags;

// Null means the member is absent. A member present with a JSON null gives a valid pointer, so
// "tables": null is noted as not being an object, while a missing "tables" is no problem.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
  const auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// The rows of one packet object, each in its place; a row that cannot be read is noted and
// kept as nulls so that the rows after it keep their positions.
void readRows(const rapidjson::Value& rows, DocumentTable& table,
              std::vector<DocumentProblem>& problems) {
  const std::vector<FieldDef>& fields = table.packet.fields;
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const rapidjson::Value& v = rows[i];
    // Added at full width before any check, so a row skipped below still holds one null per field.
    Row& row = table.packet.rows.emplace_back(fields.size());
    // Counts from 1, since 0 stands for the whole table in a problem.
    const std::size_t position = i + 1;
    if (!v.IsArray() || v.Size() != fields.size()) {
      problems.push_back({table.name, position, {},
                          v.IsArray() ? "A linha tem " + std::to_string(v.Size()) +
                                            " valores, mas há " + std::to_string(fields.size()) +
                                            " campos."
                                      : "A linha não é uma lista de valores."});
      continue;
    }
    for (rapidjson::SizeType f = 0; f < v.Size(); ++f) {
      // The try surrounds a single value: when its read throws, the assignment never happens, the
      // cell stays null and the next values are still read.
      try {
        row[f] = detail::readFieldValue(v[f], fields[f]);
      } catch (const DecodeError& e) {
        problems.push_back({table.name, position, fields[f].name, e.what()});
      }
    }
  }
}

std::vector<DocumentTable> readTables(const rapidjson::Value* object, const char* memberName,
                                      std::vector<DocumentProblem>& problems) {
  std::vector<DocumentTable> tables;
  if (!object) return tables;
  if (!object->IsObject()) {
    problems.push_back({{}, 0, {}, std::string("O membro \"") + memberName + "\" não é um objeto."});
    return tables;
  }
  detail::refuseRepeatedMembers(*object,
                                [&] { return std::string("O membro \"") + memberName + "\""; });
  for (auto m = object->MemberBegin(); m != object->MemberEnd(); ++m) {
    // Taken with its explicit length, so a name containing a NUL character is not cut short.
    DocumentTable table{std::string(m->name.GetString(), m->name.GetStringLength()), {}};
    const rapidjson::Value& packet = m->value;
    try {
      if (!packet.IsObject()) throw DecodeError("A tabela não é um objeto.");
      detail::refuseRepeatedMembers(packet, [] { return std::string("A tabela"); });
      table.packet.fields = detail::readPacketFields(packet, "A tabela");
      const rapidjson::Value* rows = member(packet, "rows");
      if (!rows || !rows->IsArray()) throw DecodeError("A tabela: falta a lista \"rows\".");
      readRows(*rows, table, problems);
    } catch (const DecodeError& e) {
      // Bad rows and values were already noted inside readRows, so an error arriving here concerns
      // the table as a whole. The continue then keeps the table out of the result.
      problems.push_back({table.name, 0, {}, e.what()});
      continue;
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace

RegisterDocument decodeRegisterDocument(std::string_view json) {
  rapidjson::Document document;
  std::string buffer;
  try {
    detail::parseDocument(document, json, buffer);
  } catch (const DecodeError&) {
    // Replaces the parser's own message with one fixed text for every parse failure.
    throw DecodeError("O arquivo não é um JSON válido (incompleto ou corrompido).");
  }
  if (!document.IsObject()) throw DecodeError("O arquivo não é um objeto JSON.");
  detail::refuseRepeatedMembers(document, [] { return std::string("O arquivo"); });
  RegisterDocument result;
  // Read through a const view: clang finds the mutable iterators' comparison ambiguous in C++20.
  const rapidjson::Value& root = document;
  for (auto m = root.MemberBegin(); m != root.MemberEnd(); ++m) {
    const std::string name(m->name.GetString(), m->name.GetStringLength());
    const rapidjson::Value& v = m->value;
    // The type is part of each test: "version": "2" matches no branch, leaves the version unset
    // and is not listed as unknown either.
    if (name == "format" && v.IsString()) {
      result.format = std::string(v.GetString(), v.GetStringLength());
    } else if (name == "exported" && v.IsString()) {
      result.exported = std::string(v.GetString(), v.GetStringLength());
    } else if (name == "version" && v.IsInt64()) {
      result.version = v.GetInt64();
    } else if (name != "tables" && name != "references" && name != "format" &&
               name != "exported" && name != "version") {
      result.unknownMembers.push_back(name);
    }
  }
  result.tables = readTables(member(document, "tables"), "tables", result.problems);
  result.references = readTables(member(document, "references"), "references", result.problems);
  return result;
}

}  // namespace ger::rpc
