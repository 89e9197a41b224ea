#pragma once
// Reading of a register document: a JSON object whose members "tables" and "references" are
// objects of named packets (the form of rpc/packet_codec.h), beside members of its own that
// describe it. Unlike a message, the document is read whole even when parts of it are wrong,
// so that every problem can be listed at once: a value that does not fit its field is noted
// with its place and read as null, a table that is not a packet is noted and left out.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/data_packet.h"

namespace ger::rpc {

// A problem of the document. `row` counts from 1 in the table's "rows", 0 for the whole table;
// `table` is empty for a problem of the whole document; `field` empty for the whole row.
struct DocumentProblem {
  std::string table;
  std::size_t row = 0;
  std::string field;
  std::string message;
  bool operator==(const DocumentProblem&) const = default;
};

struct DocumentTable {
  std::string name;
  DataPacket packet;
};

struct RegisterDocument {
  // The document's scalar members: texts as they are, numbers as their integer value.
  std::optional<std::string> format;
  std::optional<std::int64_t> version;
  std::optional<std::string> exported;
  std::vector<DocumentTable> tables;
  std::vector<DocumentTable> references;
  // Names of the top-level members the reader does not know.
  std::vector<std::string> unknownMembers;
  std::vector<DocumentProblem> problems;
};

// DecodeError when the text is not UTF-8 JSON (truncated, say) or not an object; every other
// problem is listed in the result.
RegisterDocument decodeRegisterDocument(std::string_view json);

}  // namespace ger::rpc
