#include "sql/postgres_connection.h"

#include <libpq-fe.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "base/exceptions.h"
#include "sql/database_error.h"
#include "sql/declared_type.h"
#include "sql/dialect.h"
#include "sql/named_parameters.h"

namespace ger::sql {

namespace {

// Type OIDs of the built-in types (pg_type.dat); they never change.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700,
              kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114,
              kTimestampTz = 1184, kNumeric = 1700;

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

std::string errorText(const PGresult* result, PGconn* conn) {
  std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
  while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back())))
    message.pop_back();
  return message;
}

// The failure of a statement, classified by its SQLSTATE; without a result (or without a code)
// the connection itself failed.
[[noreturn]] void fail(const PGresult* result, PGconn* conn, const std::string& context = {}) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const DatabaseFailure failure =
      state ? failureOfSqlState(state)
            : (PQstatus(conn) == CONNECTION_BAD ? DatabaseFailure::Unavailable : DatabaseFailure::Other);
  throw DatabaseError(failure, context + errorText(result, conn));
}

// Unquoted names come back folded to lower case; the register's field names are upper case.
std::string columnName(const char* name) {
  std::string text = name;
  bool hasUpper = false;
  for (char c : text) hasUpper = hasUpper || std::isupper(static_cast<unsigned char>(c));
  if (!hasUpper) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

FieldDef columnDef(const PGresult* result, int column) {
  FieldDef def;
  def.name = columnName(PQfname(result, column));
  switch (PQftype(result, column)) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kBool:
      def.type = FieldType::Integer;
      break;
    case kFloat4:
    case kFloat8:
    case kNumeric:
      def.type = FieldType::Float;
      break;
    case kDate:
    case kTimestamp:
    case kTimestampTz:
      def.type = FieldType::DateTime;
      break;
    case kVarchar:
    case kBpchar: {
      def.type = FieldType::String;
      const int modifier = PQfmod(result, column);
      def.size = modifier > 4 ? modifier - 4 : 0;  // the modifier counts a 4-byte header
      break;
    }
    case kText:
    default:
      def.type = FieldType::String;
      break;
  }
  return def;
}

Variant readValue(const PGresult* result, int row, int column, const FieldDef& def, Oid type) {
  if (PQgetisnull(result, row, column)) return Variant();
  const char* text = PQgetvalue(result, row, column);
  switch (def.type) {
    case FieldType::Integer:
      if (type == kBool) return Variant(static_cast<std::int64_t>(text[0] == 't' ? 1 : 0));
      return Variant(static_cast<std::int64_t>(std::strtoll(text, nullptr, 10)));
    case FieldType::Float:
      return Variant(std::strtod(text, nullptr));
    case FieldType::DateTime:
      return Variant(parseDatabaseDateTime(text));
    case FieldType::String:
      break;
  }
  return Variant(std::string(text, static_cast<std::size_t>(PQgetlength(result, row, column))));
}

// The text form in which a value is sent; the server infers the parameter's type from the
// statement, so one prepared statement serves every value.
std::string parameterText(const Variant& value) {
  switch (value.type()) {
    case VarType::String:
      return value.string();
    case VarType::Integer:
      return std::to_string(value.integer());
    case VarType::Float:
      return formatDouble(value.floating());
    case VarType::DateTime:
      return DateTimeToIso(value.dateTime());
    case VarType::Boolean:
      return value.boolean() ? "true" : "false";
    case VarType::Null:
      break;
  }
  return {};
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url) {
  m_conn = PQconnectdb(url.c_str());
  if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
    // libpq's reason names host and port, never the password; the URL itself is not repeated.
    std::string message = m_conn ? errorText(nullptr, m_conn) : "sem memória";
    PQfinish(m_conn);
    m_conn = nullptr;
    throw DatabaseError(DatabaseFailure::Unavailable, "Não foi possível conectar ao PostgreSQL: " + message);
  }
  PQsetClientEncoding(m_conn, "UTF8");
  // Keep the server's notices (e.g. "relation already exists, skipping") off stderr.
  PQsetNoticeProcessor(m_conn, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() { PQfinish(m_conn); }

void PostgresConnection::reconnectIfBroken() {
  if (PQstatus(m_conn) != CONNECTION_BAD) return;
  // The server went away (restart, idle timeout, terminated backend): the statement that saw it
  // failed already; the next one starts on a new session, whose prepared statements are gone.
  m_statements.clear();
  PQreset(m_conn);
  if (PQstatus(m_conn) != CONNECTION_OK)
    throw DatabaseError(DatabaseFailure::Unavailable,
                        "A conexão com o PostgreSQL foi perdida e não pôde ser refeita: " +
                            errorText(nullptr, m_conn));
}

PostgresConnection::Prepared& PostgresConnection::prepare(const std::string& sql) {
  auto found = m_statements.find(sql);
  if (found != m_statements.end()) return found->second;
  if (m_statements.size() >= kStatementCacheLimit) {
    // Names keep counting up, so a failed DEALLOCATE (in an aborted transaction) cannot make a
    // new statement collide with one the session still holds.
    ResultPtr released(PQexec(m_conn, "DEALLOCATE ALL"));
    m_statements.clear();
  }
  PositionalSql positional = rewriteNamedParameters(sql);
  Prepared prepared{"ger_" + std::to_string(++m_preparedCount),
                    ParameterSlots(std::move(positional.names))};
  ResultPtr result(PQprepare(m_conn, prepared.name.c_str(), positional.text.c_str(),
                             static_cast<int>(prepared.params.names().size()), nullptr));
  if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK)
    fail(result.get(), m_conn, "Erro no comando SQL: ");
  return m_statements.emplace(sql, std::move(prepared)).first->second;
}

PGresult* PostgresConnection::run(const std::string& sql, const Params& params) {
  reconnectIfBroken();
  Prepared& prepared = prepare(sql);
  const std::vector<std::size_t>& slots = prepared.params.resolve(params);
  std::vector<std::string> texts;
  std::vector<const char*> values;
  texts.reserve(slots.size());
  values.reserve(slots.size());
  for (const std::size_t slot : slots) {
    const Variant& value = params[slot].value;
    texts.push_back(parameterText(value));
    values.push_back(value.isNull() ? nullptr : texts.back().c_str());
  }
  PGresult* result = PQexecPrepared(m_conn, prepared.name.c_str(),
                                    static_cast<int>(values.size()), values.data(), nullptr,
                                    nullptr, 0);
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    const ResultPtr failed(result);
    fail(failed.get(), m_conn);
  }
  return result;
}

ResultSet PostgresConnection::query(const std::string& sql, const Params& params) {
  ResultPtr result(run(sql, params));
  ResultSet out;
  const int columns = PQnfields(result.get());
  const int rows = PQntuples(result.get());
  std::vector<Oid> types;
  for (int c = 0; c < columns; ++c) {
    out.columns.push_back(columnDef(result.get(), c));
    types.push_back(PQftype(result.get(), c));
  }
  out.rows.reserve(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    Row row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      const auto index = static_cast<std::size_t>(c);
      row.push_back(readValue(result.get(), r, c, out.columns[index], types[index]));
    }
    out.rows.push_back(std::move(row));
  }
  return out;
}

std::int64_t PostgresConnection::execute(const std::string& sql, const Params& params) {
  ResultPtr result(run(sql, params));
  const char* affected = PQcmdTuples(result.get());
  return affected && *affected ? std::strtoll(affected, nullptr, 10) : 0;
}

void PostgresConnection::command(const char* sql) {
  reconnectIfBroken();
  ResultPtr result(PQexec(m_conn, sql));
  if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) fail(result.get(), m_conn);
}

void PostgresConnection::begin() {
  reconnectIfBroken();
  if (inTransaction()) throw EDatabaseError("Já existe uma transação aberta nesta conexão");
  command(dialect().beginTransaction().c_str());
}

void PostgresConnection::commit() {
  if (PQstatus(m_conn) == CONNECTION_BAD)
    throw DatabaseError(DatabaseFailure::Unavailable,
                        "A conexão com o PostgreSQL foi perdida; nada foi gravado");
  // COMMIT of a transaction that failed answers "ROLLBACK" without an error: report it.
  ResultPtr result(PQexec(m_conn, "COMMIT"));
  if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) fail(result.get(), m_conn);
  if (std::string(PQcmdStatus(result.get())) == "ROLLBACK")
    throw EDatabaseError("A transação foi desfeita por um erro anterior; nada foi gravado");
}

void PostgresConnection::rollback() {
  if (inTransaction()) command("ROLLBACK");
}

bool PostgresConnection::inTransaction() const {
  // A broken connection (PQTRANS_UNKNOWN) holds no transaction any more: the server dropped it.
  const PGTransactionStatusType status = PQtransactionStatus(m_conn);
  return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

bool PostgresConnection::tableExists(const std::string& table) {
  return !query("SELECT table_name FROM information_schema.tables WHERE "
                "table_schema = current_schema() AND upper(table_name) = upper(:P_TABLE)",
                {{"P_TABLE", table}})
              .empty();
}

}  // namespace ger::sql
