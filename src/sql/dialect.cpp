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
      // A string without a size is unbounded text (a memo).
      if (size == 0) return "TEXT";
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
  // A table without a key has no duplicate to ignore (and the clause needs a column).
  if (keyColumns.empty()) return {};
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

namespace {

std::string lowerName(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

// The name of a trigger that counts the changes of a table.
std::string triggerName(const std::string& table, const char* suffix) {
  return "VERSAO_" + table + suffix;
}

}  // namespace

std::vector<std::string> Dialect::changeCounterTriggers(const std::string& table,
                                                        const std::string& counterTable) const {
  const std::string bump = "UPDATE " + counterTable + " SET NRVERSAO = NRVERSAO + 1 WHERE NMTABELA = ";
  if (m_kind == DatabaseKind::SQLite) {
    std::vector<std::string> statements;
    for (const auto& [event, suffix] : {std::pair{"INSERT", "_I"}, {"UPDATE", "_U"}, {"DELETE", "_D"}}) {
      statements.push_back("CREATE TRIGGER IF NOT EXISTS " + triggerName(table, suffix) +
                           " AFTER " + event + " ON " + table + " BEGIN " + bump + "'" + table +
                           "'; END");
    }
    return statements;
  }
  // One function for every table (created by the first statement when missing), told the
  // table's name by its triggers. Constraint triggers are the deferrable ones: they run at
  // commit, row by row.
  const std::string function = counterTable + "_CONTA";
  const auto missing = [&](const std::string& trigger) {
    return "NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = to_regclass('" + table +
           "') AND tgname = '" + lowerName(trigger) + "')";
  };
  const std::string rows = triggerName(table, "");
  const std::string truncate = triggerName(table, "_T");
  return {
      "DO $$ BEGIN IF to_regprocedure('" + lowerName(function) + "()') IS NULL THEN "
      "CREATE FUNCTION " + function + "() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN " +
          bump + "TG_ARGV[0]; RETURN NULL; END $f$; END IF; END $$",
      "DO $$ BEGIN IF " + missing(rows) + " THEN CREATE CONSTRAINT TRIGGER " + rows +
          " AFTER INSERT OR UPDATE OR DELETE ON " + table +
          " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION " + function + "('" +
          table + "'); END IF; IF " + missing(truncate) + " THEN CREATE TRIGGER " + truncate +
          " AFTER TRUNCATE ON " + table + " FOR EACH STATEMENT EXECUTE FUNCTION " + function +
          "('" + table + "'); END IF; END $$",
  };
}

}  // namespace ger::sql
