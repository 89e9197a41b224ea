#pragma once
// Applies the delta of one client data set to one table, inside the caller's transaction:
// the delta is checked against the schema first (unknown fields, missing keys, values that do
// not fit), then each change runs with optimistic concurrency — an update or delete matches its
// row by key and by the original values of the stored columns it changes, and no match refuses
// the whole delta. Names the packet carries only for display are ignored.

#include <optional>
#include <string>
#include <vector>

#include "base/data_packet.h"
#include "server/change_history.h"
#include "server/packet_fields.h"
#include "sql/connection.h"
#include "sql/schema.h"

namespace ger::server {

// "O registro foi alterado ou excluído por outro usuário. ..." — the answer to every conflict.
extern const char* const kConflictMessage;

class DeltaApplier {
 public:
  // Raises MethodError when the delta does not fit the table. Every row it inserts, changes
  // or deletes is recorded in `history` when one is given.
  DeltaApplier(sql::Connection& db, const sql::TableDef& table, const PacketLayout& layout,
               const Delta& delta, ChangeHistory* history = nullptr);

  const Delta& delta() const { return m_delta; }
  const sql::TableDef& table() const { return m_table; }

  // Applies every change in order with the standard rules.
  void applyAll();
  void apply(const DeltaChange& change);

  // The standard rules for one change. An insert of an existing key, and an update that changes
  // a key column, are refused.
  void insert(const Row& newRow);
  // Inserts the row unless one with its key exists; false when it does. The key decides, so
  // of two transactions inserting the same key at once exactly one inserts: the other waits
  // for the first to end and then finds the row.
  bool insertIfAbsent(const Row& newRow);
  void update(const Row& oldRow, const Row& newRow);
  void remove(const Row& oldRow);

  // Whether the delta carries the stored column, and its value in a row (converted to the
  // column's type; null when the delta does not carry it).
  bool has(const std::string& column) const;
  Variant value(const Row& row, const std::string& column) const;

  // The stored columns whose value differs between the two rows.
  std::vector<std::string> changedColumns(const Row& oldRow, const Row& newRow) const;

  // Whether a row with the key of `row` exists.
  bool exists(const Row& row);
  // The stored row with the key of `row`, laid out like the delta's rows (display names null),
  // locked until the transaction ends when `lock` is set; nullopt when there is none.
  std::optional<Row> storedRow(const Row& row, bool lock);
  // The stored columns of a row of the delta, with their values.
  ColumnValues columnValues(const Row& row) const;

  // "CDIMPOSTO \"01\"" style description of a row's key, for messages.
  std::string describeKey(const Row& row) const;

 private:
  struct Column {
    const sql::ColumnDef* def;
    int index;  // in the delta's rows
  };

  // Checks a row of the delta against the schema and converts its values to the column types.
  void checkRow(Row& row, bool isNew) const;
  const Column* find(const std::string& column) const;
  // "A = :K_A AND B = :K_B" over the key columns, with their parameters from `row`.
  std::string keyCondition(const Row& row, const char* prefix, sql::Params& params) const;
  std::string matchCondition(const Column& column, const Row& row, sql::Params& params) const;

  sql::Connection& m_db;
  ChangeHistory* m_history;
  const sql::TableDef& m_table;
  Delta m_delta;  // values converted to the column types
  std::vector<Column> m_columns;  // stored columns the delta carries, in delta order
  // For each column of the table, its place in m_columns, or -1 when the delta lacks it.
  std::vector<int> m_placeOfTableColumn;
};

}  // namespace ger::server
