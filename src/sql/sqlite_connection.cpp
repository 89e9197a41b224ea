#include "sql/sqlite_connection.h"

#include <sqlite3.h>

#include <mutex>

#include "base/exceptions.h"
#include "sql/database_error.h"
#include "sql/declared_type.h"
#include "sql/dialect.h"
#include "sql/named_parameters.h"

namespace ger::sql {

namespace {

// How long a writer waits for another connection's write lock before giving up.
constexpr int kBusyTimeoutMs = 30000;

// Resets a statement when a run ends, however it ends, so that it releases its locks and can be
// reused from the cache.
class StatementRun {
 public:
  explicit StatementRun(sqlite3_stmt* statement) : m_statement(statement) {}
  StatementRun(const StatementRun&) = delete;
  StatementRun& operator=(const StatementRun&) = delete;
  ~StatementRun() {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
  }

 private:
  sqlite3_stmt* m_statement;
};

FieldDef columnDef(sqlite3_stmt* statement, int column) {
  FieldDef def;
  def.name = sqlite3_column_name(statement, column);
  const char* declared = sqlite3_column_decltype(statement, column);
  if (declared) {
    if (auto type = parseDeclaredType(declared)) {
      def.type = type->type;
      def.size = type->size;
      return def;
    }
  }
  // An expression has no declared type: the first row's value decides (see readValue).
  def.type = FieldType::String;
  def.size = -1;
  return def;
}

// A column without a declared type takes the storage class of its first non-null value.
void settleExpressionType(FieldDef& def, sqlite3_stmt* statement, int column) {
  if (def.size != -1) return;
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return;
    case SQLITE_INTEGER:
      def.type = FieldType::Integer;
      break;
    case SQLITE_FLOAT:
      def.type = FieldType::Float;
      break;
    default:
      def.type = FieldType::String;
      break;
  }
  def.size = 0;
}

// A value typed by its column: an integer column keeps a float that is stored in it, a date
// column parses its text or counts days from a number, a text column takes any value as text.
ColumnValue readValue(sqlite3_stmt* statement, int column, const FieldDef& def) {
  const int storage = sqlite3_column_type(statement, column);
  if (storage == SQLITE_NULL) return {};
  switch (def.type) {
    case FieldType::Integer:
      if (storage == SQLITE_FLOAT) return ColumnValue::ofFloat(sqlite3_column_double(statement, column));
      return ColumnValue::ofInteger(sqlite3_column_int64(statement, column));
    case FieldType::Float:
      return ColumnValue::ofFloat(sqlite3_column_double(statement, column));
    case FieldType::DateTime: {
      // A number in a date column (written by another tool) counts days, as TDateTime does.
      if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
        return ColumnValue::ofDateTime(TDateTime{sqlite3_column_double(statement, column)});
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      try {
        return ColumnValue::ofDateTime(parseDatabaseDateTime(text ? text : ""));
      } catch (const EConvertError&) {
        throw EDatabaseError("Data inválida \"" + std::string(text ? text : "") +
                             "\" gravada na coluna " + def.name);
      }
    }
    case FieldType::String:
      break;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int bytes = sqlite3_column_bytes(statement, column);
  return ColumnValue::ofText(std::string_view(text ? text : "", static_cast<std::size_t>(bytes)));
}

// The values of the statement's current row into `values` (sized to the columns); columns of
// expressions are settled on their first non-null value.
void readRow(sqlite3_stmt* statement, std::vector<FieldDef>& columns, bool hasExpressions,
             std::vector<ColumnValue>& values) {
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const int column = static_cast<int>(c);
    if (hasExpressions) settleExpressionType(columns[c], statement, column);
    values[c] = readValue(statement, column, columns[c]);
  }
}

// Lends a connection's kept list of row values to one run, sized to its columns, and takes it
// back when the run ends.
class RowValues {
 public:
  RowValues(std::vector<ColumnValue>& kept, std::size_t columns)
      : m_kept(kept), m_values(std::move(kept)) {
    m_values.assign(columns, ColumnValue());
  }
  RowValues(const RowValues&) = delete;
  RowValues& operator=(const RowValues&) = delete;
  ~RowValues() { m_kept = std::move(m_values); }
  std::vector<ColumnValue>& get() { return m_values; }

 private:
  std::vector<ColumnValue>& m_kept;
  std::vector<ColumnValue> m_values;
};

// The rows of a run as Variants, for query().
class RowCollector final : public RowVisitor {
 public:
  explicit RowCollector(std::vector<Row>& rows) : m_rows(rows) {}
  void columns(const std::vector<FieldDef>&) override {}
  void row(std::span<const ColumnValue> values) override {
    Row row;
    row.reserve(values.size());
    for (const ColumnValue& value : values) row.push_back(value.toVariant());
    m_rows.push_back(std::move(row));
  }

 private:
  std::vector<Row>& m_rows;
};

// SQLite counts every allocation of the process under one global mutex by default; every
// session's queries would take it for each allocation. The counts are not used here, so they
// are switched off once, before the library initialises (later it is refused, harmlessly).
void disableMemoryStatistics() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
  disableMemoryStatistics();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
    const std::string message = m_db ? sqlite3_errmsg(m_db) : "sem memória";
    sqlite3_close(m_db);
    m_db = nullptr;
    throw DatabaseError(DatabaseFailure::Unavailable,
                        "Não foi possível abrir o banco de dados " + path + ": " + message);
  }
  sqlite3_extended_result_codes(m_db, 1);
  sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
  try {
    // WAL lets readers run beside one writer; synchronous=FULL syncs the log at every commit so
    // an acknowledged save survives a killed process or a power loss.
    execute("PRAGMA journal_mode = WAL", {});
    execute("PRAGMA synchronous = FULL", {});
    execute("PRAGMA foreign_keys = OFF", {});
  } catch (...) {
    sqlite3_close(m_db);
    m_db = nullptr;
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  for (auto& [sql, statement] : m_statements) sqlite3_finalize(statement->handle);
  sqlite3_close(m_db);
}

void SqliteConnection::fail(const std::string& context) const {
  throw DatabaseError(failureOfSqliteCode(sqlite3_extended_errcode(m_db)),
                      context + ": " + sqlite3_errmsg(m_db));
}

SqliteConnection::Statement& SqliteConnection::prepare(const std::string& sql) {
  auto found = m_statements.find(sql);
  if (found != m_statements.end()) return *found->second;
  if (m_statements.size() >= kStatementCacheLimit) {
    // No statement is in use between calls: the connection runs one statement at a time.
    for (auto& [text, statement] : m_statements) sqlite3_finalize(statement->handle);
    m_statements.clear();
  }
  sqlite3_stmt* handle = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()),
                         SQLITE_PREPARE_PERSISTENT, &handle, &tail) != SQLITE_OK)
    fail("Erro no comando SQL");
  if (!handle) throw EDatabaseError("Comando SQL vazio");
  auto statement = std::make_unique<Statement>();
  statement->handle = handle;
  // A second statement after the first would be silently dropped: refuse it instead.
  for (; tail && *tail; ++tail) {
    if (*tail != ' ' && *tail != '\n' && *tail != '\t' && *tail != '\r' && *tail != ';') {
      sqlite3_finalize(handle);
      throw EDatabaseError("Só um comando SQL por vez é aceito");
    }
  }
  std::vector<std::string> names;
  const int count = sqlite3_bind_parameter_count(handle);
  for (int index = 1; index <= count; ++index) {
    const char* name = sqlite3_bind_parameter_name(handle, index);
    if (!name) {
      sqlite3_finalize(handle);
      throw EDatabaseError("Parâmetros posicionais (?) não são aceitos; use :NOME");
    }
    names.emplace_back(name);
  }
  statement->parameters = ParameterSlots(std::move(names));
  return *m_statements.emplace(sql, std::move(statement)).first->second;
}

const std::vector<FieldDef>& SqliteConnection::columns(Statement& statement) {
  const int reprepares = sqlite3_stmt_status(statement.handle, SQLITE_STMTSTATUS_REPREPARE, 0);
  if (reprepares == statement.reprepares) return statement.columns;
  const int count = sqlite3_column_count(statement.handle);
  statement.columns.clear();
  statement.columns.reserve(static_cast<std::size_t>(count));
  statement.hasExpressions = false;
  for (int c = 0; c < count; ++c) {
    statement.columns.push_back(columnDef(statement.handle, c));
    statement.hasExpressions = statement.hasExpressions || statement.columns.back().size == -1;
  }
  statement.reprepares = reprepares;
  return statement.columns;
}

void SqliteConnection::bind(Statement& statement, const Params& params) {
  sqlite3_stmt* handle = statement.handle;
  const std::vector<std::size_t>& slots = statement.parameters.resolve(params);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    const Variant& value = params[slots[i]].value;
    int rc = SQLITE_OK;
    switch (value.type()) {
      case VarType::Null:
        rc = sqlite3_bind_null(handle, index);
        break;
      case VarType::String:
        // The caller's text outlives the run (the statement is reset before query/execute
        // return), so SQLite need not copy it.
        rc = sqlite3_bind_text64(handle, index, value.string().data(), value.string().size(),
                                 SQLITE_STATIC, SQLITE_UTF8);
        break;
      case VarType::Integer:
        rc = sqlite3_bind_int64(handle, index, value.integer());
        break;
      case VarType::Float:
        rc = sqlite3_bind_double(handle, index, value.floating());
        break;
      case VarType::DateTime: {
        const std::string text = DateTimeToIso(value.dateTime());
        rc = sqlite3_bind_text64(handle, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
        break;
      }
      case VarType::Boolean:
        rc = sqlite3_bind_int(handle, index, value.boolean() ? 1 : 0);
        break;
    }
    if (rc != SQLITE_OK) fail("Erro ao ligar o parâmetro " + statement.parameters.names()[i]);
  }
}

ResultSet SqliteConnection::query(const std::string& sql, const Params& params) {
  ResultSet result;
  RowCollector collector(result.rows);
  run(sql, params, collector, &result.columns);
  for (FieldDef& def : result.columns) {
    if (def.size == -1) def.size = 0;  // an expression whose every value was null
  }
  return result;
}

void SqliteConnection::queryRows(const std::string& sql, const Params& params,
                                 RowVisitor& visitor) {
  run(sql, params, visitor, nullptr);
}

void SqliteConnection::run(const std::string& sql, const Params& params, RowVisitor& visitor,
                           std::vector<FieldDef>* settledColumns) {
  Statement& statement = prepare(sql);
  sqlite3_stmt* handle = statement.handle;
  StatementRun run(handle);
  bind(statement, params);
  // Expressions are settled per run, on a copy; declared columns are read as prepared.
  std::vector<FieldDef> settled;
  std::vector<FieldDef>* defs = &statement.columns;
  columns(statement);
  if (settledColumns) {
    *settledColumns = statement.columns;
    defs = settledColumns;
  } else if (statement.hasExpressions) {
    settled = statement.columns;
    defs = &settled;
  }
  visitor.columns(*defs);
  RowValues rowValues(m_rowValues, defs->size());
  std::vector<ColumnValue>& values = rowValues.get();
  for (;;) {
    const int rc = sqlite3_step(handle);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) fail("Erro na consulta");
    readRow(handle, *defs, statement.hasExpressions, values);
    visitor.row(values);
  }
}

std::int64_t SqliteConnection::execute(const std::string& sql, const Params& params) {
  Statement& statement = prepare(sql);
  StatementRun run(statement.handle);
  bind(statement, params);
  int rc = sqlite3_step(statement.handle);
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement.handle);  // PRAGMAs answer with a row
  if (rc != SQLITE_DONE) fail("Erro ao gravar");
  return sqlite3_changes64(m_db);
}

void SqliteConnection::begin() {
  if (inTransaction()) throw EDatabaseError("Já existe uma transação aberta nesta conexão");
  execute(dialect().beginTransaction(), {});
}

void SqliteConnection::commit() { execute("COMMIT", {}); }

void SqliteConnection::rollback() {
  // SQLite may already have rolled back by itself (after some errors); nothing is left to undo.
  if (inTransaction()) execute("ROLLBACK", {});
}

bool SqliteConnection::inTransaction() const { return sqlite3_get_autocommit(m_db) == 0; }

bool SqliteConnection::tableExists(const std::string& table) {
  return !query("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                "upper(name) = upper(:P_TABLE)",
                {{"P_TABLE", table}})
              .empty();
}

std::optional<DataVersion> SqliteConnection::dataVersion() {
  const ResultSet version = query("PRAGMA data_version", {});
  if (version.rows.empty() || version.rows.front().empty()) fail("Erro ao ler a versão dos dados");
  return DataVersion{version.rows.front().front().toInt(), sqlite3_total_changes64(m_db)};
}

}  // namespace ger::sql
