#pragma once
// Fixtures of the server tests: a fresh database of either kind holding the schema and the
// demonstration data, the remote data module over it, and helpers that build deltas from
// fetched packets and snapshot the whole database.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/data_packet.h"
#include "rpc/message.h"
#include "server/dispatcher.h"
#include "support/database_test.h"

namespace ger::server::test {

class DemoDatabaseTest : public ger::test::DatabaseTest {
 protected:
  void SetUp() override;

  // Calls a method of the remote data module as a request would.
  rpc::MethodResult call(const std::string& method, const std::vector<rpc::Argument>& args = {});
  // The one packet of a fetch that must succeed.
  DataPacket fetch(const std::string& method, const std::vector<rpc::Argument>& args = {});
  // A save that must succeed / the error of a save that must fail.
  void save(const std::string& method, const Delta& delta);
  std::string refusal(const std::string& method, const Delta& delta);

  // The rows of a table, ordered by every column, as text (for "nothing changed" checks).
  std::vector<std::vector<std::string>> tableRows(const std::string& table);
  // Every table of the schema.
  std::map<std::string, std::vector<std::vector<std::string>>> snapshot();

  // One value of a stored row, selected by the key column values.
  Variant stored(const std::string& table, const std::string& column,
                 const std::vector<std::pair<std::string, std::string>>& key);
};

// The row of `packet` whose field `field` holds `value`; fails the test when there is none.
const Row& rowWhere(const DataPacket& packet, const std::string& field, const std::string& value);
const Variant& at(const DataPacket& packet, const Row& row, const std::string& field);

// Deltas built from a packet's fields: an update of one row with some fields changed, the
// delete of a row, the insert of a row.
Delta updateDelta(const DataPacket& packet, const Row& row,
                  const std::vector<std::pair<std::string, Variant>>& changes);
Delta deleteDelta(const DataPacket& packet, const Row& row);
Delta insertDelta(const DataPacket& packet, const Row& row);
// A row shaped like the packet's, all null but for the given fields.
Row makeRow(const DataPacket& packet, const std::vector<std::pair<std::string, Variant>>& values);

}  // namespace ger::server::test
