/*
 * Turns the JSON text of one recorded change into columns with their old and new values, and a
 * value into display text. Parsing is all or nothing: one malformed column raises EConvertError
 * and no partial list is returned.
 */
#include "module/history/recorded_change.h"

#include <rapidjson/document.h>

#include "base/exceptions.h"

namespace ger::module {

namespace {

// Nested arrays and objects match no branch and raise.
Variant jsonValue(const rapidjson::Value& value) {
  if (value.IsNull()) return {};
  if (value.IsString()) return Variant(std::string(value.GetString(), value.GetStringLength()));
  if (value.IsBool()) return Variant(value.GetBool());
  // Tested before the general number case so that whole numbers stay exact: 5 becomes an integer,
  // 5.5 a double.
  if (value.IsInt64()) return Variant(static_cast<std::int64_t>(value.GetInt64()));
  if (value.IsNumber()) return Variant(value.GetDouble());
  throw EConvertError("O histórico registra um valor que não é texto, número nem nulo.");
}

}  // namespace

std::vector<ChangedColumn> ParseRecordedChange(const std::string& json) {
  rapidjson::Document document;
  document.Parse(json.c_str(), json.size());
  if (document.HasParseError() || !document.IsObject()) {
    throw EConvertError("A alteração registrada no histórico não pôde ser lida.");
  }
  std::vector<ChangedColumn> columns;
  // Read through a const view: clang finds the mutable iterators' comparison ambiguous in C++20.
  const rapidjson::Value& root = document;
  for (const auto& member : root.GetObject()) {
    const rapidjson::Value& pair = member.value;
    // A pair is exactly [old, new]; the size check must come before pair[0] and pair[1] are read.
    if (!pair.IsArray() || pair.Size() != 2) {
      throw EConvertError("A alteração registrada no histórico não pôde ser lida.");
    }
    columns.push_back({std::string(member.name.GetString(), member.name.GetStringLength()),
                       jsonValue(pair[0]), jsonValue(pair[1])});
  }
  return columns;
}

std::string RecordedValueText(const Variant& value) {
  return value.isNull() ? std::string() : value.toString();
}

}  // namespace ger::module
