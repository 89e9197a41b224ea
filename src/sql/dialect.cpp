#include "sql/dialect.h"

namespace ger::sql {

const Dialect& Dialect::of(DatabaseKind kind) {
  static const Dialect sqlite(DatabaseKind::SQLite);
  static const Dialect postgres(DatabaseKind::PostgreSQL);
  return kind == DatabaseKind::SQLite ? sqlite : postgres;
}

bool Dialect::rewritesNamedParameters() const { return m_kind == DatabaseKind::PostgreSQL; }

std::string Dialect::columnType(FieldType type, int size) const {
  switch (type) {
    case FieldType::String:
      return "VARCHAR(" + std::to_string(size) + ")";
    case FieldType::Integer:
      // 64 bits on both, as values are held; SQLite's INTEGER already is.
      return m_kind == DatabaseKind::PostgreSQL ? "BIGINT" : "INTEGER";
    case FieldType::Float:
      return "DOUBLE PRECISION";
    case FieldType::DateTime:
      return "TIMESTAMP";
  }
  return "VARCHAR(" + std::to_string(size) + ")";
}

std::string Dialect::concat(const std::vector<std::string>& parts) const {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += " || ";
    out += part;
  }
  return out;
}

std::string Dialect::upsert(const std::string& table, const std::vector<std::string>& columns,
                            const std::vector<std::string>& keyColumns) const {
  // Both databases speak the same ON CONFLICT clause (SQLite since 3.24).
  std::string names, values, keys, updates;
  for (const std::string& column : columns) {
    names += (names.empty() ? "" : ", ") + column;
    values += (values.empty() ? ":" : ", :") + column;
    bool isKey = false;
    for (const std::string& key : keyColumns) isKey = isKey || key == column;
    if (!isKey) updates += (updates.empty() ? "" : ", ") + column + " = excluded." + column;
  }
  for (const std::string& key : keyColumns) keys += (keys.empty() ? "" : ", ") + key;
  std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + values +
                    ") ON CONFLICT (" + keys + ") DO ";
  sql += updates.empty() ? "NOTHING" : "UPDATE SET " + updates;
  return sql;
}

std::string Dialect::forUpdate() const {
  return m_kind == DatabaseKind::PostgreSQL ? " FOR UPDATE" : "";
}

std::string Dialect::forKeyShare() const {
  return m_kind == DatabaseKind::PostgreSQL ? " FOR KEY SHARE" : "";
}

std::string Dialect::ignoreDuplicateKey(const std::vector<std::string>& keyColumns) const {
  std::string keys;
  for (const std::string& key : keyColumns) keys += (keys.empty() ? "" : ", ") + key;
  return " ON CONFLICT (" + keys + ") DO NOTHING";
}

std::string Dialect::limit(int n) const { return " LIMIT " + std::to_string(n); }

std::string Dialect::beginTransaction() const {
  // IMMEDIATE takes SQLite's write lock at once: a deferred transaction that upgrades later gets
  // SQLITE_BUSY without waiting, which would turn concurrent saves into failures.
  return m_kind == DatabaseKind::SQLite ? "BEGIN IMMEDIATE" : "BEGIN";
}

}  // namespace ger::sql
