/*
 * Collects the record changes of one save and turns them into rows of HISTORICO. The three kinds
 * of change pass through add, which compares old and new values column by column and keeps the
 * differences as JSON in m_entries. Nothing reaches the database until write inserts the entries,
 * so it has to run after the last change and in the same transaction. storedRecords reads the old
 * values for changes made by a plain statement, so it is called before that statement.
 */
#include "server/change_history.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/date_time.h"
#include "sql/change_counters.h"
#include "server/packet_query.h"
#include "sql/dialect.h"

namespace ger::server {

namespace {

// The pointer refers into `values` and must not outlive them; an absent column gives nullptr.
const Variant* find(const ColumnValues& values, const std::string& column) {
  for (const auto& [name, value] : values) {
    if (name == column) return &value;
  }
  return nullptr;
}

void writeValue(rapidjson::Writer<rapidjson::StringBuffer>& json, const Variant* value) {
  if (!value || value->isNull()) {
    json.Null();
    return;
  }
  switch (value->type()) {
    case VarType::Integer: json.Int64(value->toInt()); break;
    case VarType::Float: json.Double(value->toDouble()); break;
    case VarType::Boolean: json.Bool(value->boolean()); break;
    case VarType::DateTime: {
      const std::string text = DateTimeToIso(value->dateTime());
      json.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
      break;
    }
    default: {
      const std::string text = value->toString();
      json.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    }
  }
}

// Absent and null count as equal, so a column left null in an insert does not appear in its
// history.
bool sameValue(const Variant* a, const Variant* b) {
  const bool aNull = !a || a->isNull();
  const bool bNull = !b || b->isNull();
  if (aNull || bNull) return aNull == bNull;
  return *a == *b;
}

}  // namespace

std::vector<ColumnValues> storedRecords(sql::Connection& db, const sql::TableDef& table,
                                        std::vector<std::string> columns, const std::string& where,
                                        const sql::Params& params) {
  // Key columns come first, and the loop below skips them in `columns`, so a key the caller names
  // is not selected twice: for key A and columns {B, A} the list is "A, B".
  std::vector<std::string> wanted = table.keyColumns;
  if (columns.empty()) {
    for (const sql::ColumnDef& column : table.columns) columns.push_back(column.name);
  }
  for (const std::string& column : columns) {
    if (!table.isKey(column)) wanted.push_back(column);
  }
  std::string list;
  for (const std::string& column : wanted) list += (list.empty() ? "" : ", ") + column;
  const sql::ResultSet result =
      db.query("SELECT " + list + " FROM " + table.name + " WHERE " + where, params);
  std::vector<ColumnValues> records;
  for (const Row& row : result.rows) {
    ColumnValues values;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      // `row[i]` belongs to `wanted[i]` because the select list was built from `wanted`. The names
      // must exist in the table, since the result of findColumn is used unchecked.
      values.emplace_back(wanted[i], toFieldType(row[i], table.findColumn(wanted[i])->type));
    }
    records.push_back(std::move(values));
  }
  return records;
}

// A key column missing from `values` still appears, with nothing after the equals sign, as in
// "A=1;B=".
std::string historyKey(const sql::TableDef& table, const ColumnValues& values) {
  std::string key;
  for (const std::string& column : table.keyColumns) {
    const Variant* value = find(values, column);
    key += (key.empty() ? "" : ";") + column + "=" + (value ? value->toString() : std::string());
  }
  return key;
}

ChangeHistory::ChangeHistory(sql::Connection& db, std::string user)
    : m_db(db), m_user(std::move(user)) {}

void ChangeHistory::inserted(const sql::TableDef& table, const Variant& tax,
                             const ColumnValues& after) {
  add(table, tax, 'I', {}, after);
}

void ChangeHistory::changed(const sql::TableDef& table, const Variant& tax,
                            const ColumnValues& before, const ColumnValues& after) {
  add(table, tax, 'A', before, after);
}

void ChangeHistory::deleted(const sql::TableDef& table, const Variant& tax,
                            const ColumnValues& before) {
  add(table, tax, 'E', before, {});
}

void ChangeHistory::add(const sql::TableDef& table, const Variant& tax, char operation,
                        const ColumnValues& before, const ColumnValues& after) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
  json.StartObject();
  bool any = false;
  // Table order, so that the same change always reads the same.
  for (const sql::ColumnDef& column : table.columns) {
    const Variant* old = find(before, column.name);
    const Variant* now = find(after, column.name);
    if (sameValue(old, now)) continue;
    any = true;
    json.Key(column.name.c_str(), static_cast<rapidjson::SizeType>(column.name.size()));
    // An insert comes with an empty `before`, so a value 5 is kept as [null,5]; a delete gives
    // [5,null].
    json.StartArray();
    writeValue(json, old);
    writeValue(json, now);
    json.EndArray();
  }
  json.EndObject();
  if (!any) return;
  // A deleted record has values only in `before`, so its key is taken from there.
  m_entries.push_back({table.name, tax.toString(),
                       historyKey(table, operation == 'E' ? before : after), operation,
                       buffer.GetString()});
}

void ChangeHistory::write() {
  if (m_entries.empty()) return;
  // Saves write their history one after another, so that the keys ascend in commit order.
  // SQLite's write transaction already excludes every other writer.
  if (const std::string lock = m_db.dialect().forUpdate(); !lock.empty()) {
    // The result is not used: the query runs for its row lock, behind which a second save waits
    // before it reads MAX(IDHISTORICO).
    m_db.query(std::string("SELECT NRVERSAO FROM ") + sql::kChangeCounterTable +
               " WHERE NMTABELA = 'HISTORICO'" + lock);
  }
  const Variant when(NowUtc());
  for (const Entry& entry : m_entries) {
    // Each insert sees the rows this transaction added before it, so two entries after a highest
    // key of 7 get 8 and 9. In an empty table COALESCE makes the first key 1.
    m_db.execute(
        "INSERT INTO HISTORICO (IDHISTORICO, DTHISTORICO, NMUSUARIO, NMTABELA, CDIMPOSTO,"
        " DSCHAVE, IDOPERACAO, DSALTERACAO) SELECT COALESCE(MAX(IDHISTORICO), 0) + 1, :P_DT,"
        " :P_USER, :P_TABLE, :P_TAX, :P_KEY, :P_OP, :P_CHANGES FROM HISTORICO",
        {{"P_DT", when},
         {"P_USER", Variant(m_user)},
         {"P_TABLE", Variant(entry.table)},
         {"P_TAX", Variant(entry.tax)},
         {"P_KEY", Variant(entry.key)},
         {"P_OP", Variant(std::string(1, entry.operation))},
         {"P_CHANGES", Variant(entry.changes)}});
  }
  m_entries.clear();
}

}  // namespace ger::server
