/*
 * Fills a database with the schema and demonstration rows, then runs methods on it through the
 * dispatcher, so a test follows the route of a real request without a network. Fetches and saves
 * both go through call(), and differ only in what they expect of the result. stored(), tableRows()
 * and snapshot() bypass the dispatcher and query the tables, which lets a test compare an answer
 * with what is really there. The free functions work on packets in memory: a row found in a
 * fetched packet becomes the old half of a delta, which save() or refusal() then sends back.
 */
#include "server/demo_fixture.h"

#include "sql/demo/demo_data.h"
#include "sql/schema.h"

namespace ger::server::test {

void DemoDatabaseTest::SetUp() {
  DatabaseTest::SetUp();
  // A skip raised in the base SetUp does not end this function by itself, so it has to be checked
  // before the database is used.
  if (IsSkipped()) return;
  // The tables must exist before the rows are loaded.
  sql::createSchema(db());
  ASSERT_TRUE(sql::loadDemoData(db()));
}

rpc::MethodResult DemoDatabaseTest::call(const std::string& method,
                                         const std::vector<rpc::Argument>& args) {
  // Each call gets its own dispatcher, so nothing kept inside one carries over to the next call;
  // what persists between calls is the database.
  Dispatcher dispatcher(db(), std::nullopt);
  rpc::Request request;
  request.id = 1;
  request.server = "Ger00400.rdmImposto";
  request.method = method;
  request.args = args;
  return dispatcher.handle(request).result;
}

DataPacket DemoDatabaseTest::fetch(const std::string& method,
                                   const std::vector<rpc::Argument>& args) {
  const rpc::MethodResult result = call(method, args);
  // EXPECT is used because ASSERT cannot appear in a function that returns a value. After a
  // failure the test goes on, and an empty packet is returned if the result holds none.
  EXPECT_EQ(result.kind(), rpc::MethodResult::Kind::Packets) << result.error();
  EXPECT_EQ(result.data().size(), 1u);
  return result.data().empty() ? DataPacket{} : result.data()[0];
}

void DemoDatabaseTest::save(const std::string& method, const Delta& delta) {
  const rpc::MethodResult result = call(method, {delta});
  EXPECT_TRUE(result.ok()) << method << ": " << result.error();
  EXPECT_TRUE(result.data().empty());
}

std::string DemoDatabaseTest::refusal(const std::string& method, const Delta& delta) {
  const rpc::MethodResult result = call(method, {delta});
  EXPECT_FALSE(result.ok()) << method << " accepted the delta";
  // An accepted delta yields an empty string, with the failure already recorded above.
  return result.ok() ? std::string() : result.error();
}

std::vector<std::vector<std::string>> DemoDatabaseTest::tableRows(const std::string& table) {
  const sql::TableDef& def = *sql::findTable(table);
  std::string columns;
  for (const sql::ColumnDef& c : def.columns) columns += (columns.empty() ? "" : ", ") + c.name;
  std::vector<std::vector<std::string>> rows;
  // Sorting by every column makes the text independent of storage order, so two readings of
  // unchanged data compare equal.
  for (const Row& row : db().query("SELECT " + columns + " FROM " + table + " ORDER BY " + columns).rows) {
    std::vector<std::string> text;
    // The marker keeps a null distinct from an empty string, so a change from one to the other
    // shows up in a comparison.
    for (const Variant& v : row) text.push_back(v.isNull() ? "<null>" : v.toString());
    rows.push_back(std::move(text));
  }
  return rows;
}

std::map<std::string, std::vector<std::vector<std::string>>> DemoDatabaseTest::snapshot() {
  std::map<std::string, std::vector<std::vector<std::string>>> all;
  for (const sql::TableDef& table : sql::schema()) all[table.name] = tableRows(table.name);
  return all;
}

Variant DemoDatabaseTest::stored(const std::string& table, const std::string& column,
                                 const std::vector<std::pair<std::string, std::string>>& key) {
  // Each key column adds one condition and one parameter: a key of CDIMPOSTO and CDEMPRESA gives
  // "CDIMPOSTO = :K_CDIMPOSTO AND CDEMPRESA = :K_CDEMPRESA". The key needs at least one column, or
  // nothing follows WHERE.
  std::string where;
  sql::Params params;
  for (const auto& [name, value] : key) {
    where += (where.empty() ? "" : " AND ") + name + " = :K_" + name;
    params.push_back({"K_" + name, value});
  }
  const sql::ResultSet result =
      db().query("SELECT " + column + " FROM " + table + " WHERE " + where, params);
  EXPECT_EQ(result.rows.size(), 1u) << table << " " << where;
  return result.rows.empty() ? Variant() : result.rows[0][0];
}

// The reference points into the packet, so the packet must outlive it. The first match wins when
// several rows hold the value.
const Row& rowWhere(const DataPacket& packet, const std::string& field, const std::string& value) {
  const int index = packet.fieldIndex(field);
  for (const Row& row : packet.rows) {
    if (index >= 0 && row[static_cast<std::size_t>(index)].toString() == value) return row;
  }
  ADD_FAILURE() << "no row with " << field << " = " << value;
  // A static row gives the failure path something that outlives the call to refer to.
  static const Row none;
  return none;
}

const Variant& at(const DataPacket& packet, const Row& row, const std::string& field) {
  const int index = packet.fieldIndex(field);
  // The second test covers a row shorter than the field list, such as the empty one rowWhere
  // returns when it finds nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= row.size()) {
    ADD_FAILURE() << "no field " << field;
    static const Variant null;
    return null;
  }
  return row[static_cast<std::size_t>(index)];
}

Row makeRow(const DataPacket& packet, const std::vector<std::pair<std::string, Variant>>& values) {
  Row row(packet.fields.size());
  for (const auto& [name, value] : values) {
    const int index = packet.fieldIndex(name);
    if (index < 0) {
      ADD_FAILURE() << "no field " << name;
      continue;
    }
    row[static_cast<std::size_t>(index)] = value;
  }
  return row;
}

Delta updateDelta(const DataPacket& packet, const Row& row,
                  const std::vector<std::pair<std::string, Variant>>& changes) {
  Row changed = row;
  for (const auto& [name, value] : changes) {
    const int index = packet.fieldIndex(name);
    if (index < 0) {
      ADD_FAILURE() << "no field " << name;
      continue;
    }
    changed[static_cast<std::size_t>(index)] = value;
  }
  // An update carries the full row before and after the change; fields not named in the changes
  // are equal in both.
  return {packet.fields, {{ChangeOp::Update, row, changed}}};
}

Delta deleteDelta(const DataPacket& packet, const Row& row) {
  // A delete has only an old row, and the insert below only a new one; the other side stays empty.
  return {packet.fields, {{ChangeOp::Delete, row, {}}}};
}

Delta insertDelta(const DataPacket& packet, const Row& row) {
  return {packet.fields, {{ChangeOp::Insert, {}, row}}};
}

}  // namespace ger::server::test
