/*
 * Turns the changes of a delta into INSERT, UPDATE and DELETE statements on one table. The
 * constructor maps the delta's fields to table columns and checks and converts the rows in its own
 * copy of the delta, so the later steps can compare and bind values without converting them again.
 * apply sends each change to insert, update or remove, which build their conditions from
 * keyCondition and matchCondition and record the change in the history once the statement has
 * affected a row. A refusal is thrown as MethodError, and undoing the changes already applied is
 * left to the caller's transaction.
 */
#include "server/delta_applier.h"

#include <charconv>
#include <cmath>

#include "base/exceptions.h"
#include "server/method_error.h"
#include "server/packet_query.h"
#include "server/text_rules.h"
#include "sql/dialect.h"

namespace ger::server {

const char* const kConflictMessage =
    "O registro foi alterado ou excluído por outro usuário. Atualize os dados e tente novamente.";

namespace {

// A number written as text, read exactly as written (no blanks, no locale).
std::optional<double> parseNumber(const std::string& text) {
  // from_chars stops at the first character it cannot use, so the end has to be reached as well:
  // "1.5" is read, while "1,5" and "1.5 " are refused.
  double out = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return out;
}

}  // namespace

// `table` is kept by reference and the columns point into it, so it must outlive this object;
// `layout` is needed only here.
DeltaApplier::DeltaApplier(sql::Connection& db, const sql::TableDef& table,
                           const PacketLayout& layout, const Delta& delta,
                           ChangeHistory* history)
    : m_db(db), m_history(history), m_table(table), m_delta(delta), m_placeOfTableColumn(table.columns.size(), -1) {
  for (std::size_t i = 0; i < m_delta.fields.size(); ++i) {
    const std::string& name = m_delta.fields[i].name;
    if (layout.isDisplayName(name)) continue;
    const sql::ColumnDef* def = table.findColumn(name);
    if (!def) {
      throw MethodError("O campo " + name + " não existe na tabela " + table.name +
                        ". Nenhuma alteração foi gravada.");
    }
    // find already works on the fields mapped so far, so a hit means that an earlier field named
    // the same column.
    if (find(def->name)) {
      throw MethodError("O campo " + def->name + " aparece mais de uma vez nas alterações enviadas.");
    }
    // The position of `def` within table.columns is the index. For table columns A, B, C and delta
    // fields C, A the places become 1, -1, 0.
    m_placeOfTableColumn[static_cast<std::size_t>(def - table.columns.data())] =
        static_cast<int>(m_columns.size());
    m_columns.push_back({def, static_cast<int>(i)});
  }
  // keyCondition and describeKey use the result of find without a check, so a delta lacking a key
  // column has to be refused here.
  for (const std::string& key : table.keyColumns) {
    if (!find(key)) {
      throw MethodError("As alterações enviadas para " + table.name + " não trazem o campo chave " +
                        key + ".");
    }
  }
  // An insert has only a new row to check and a delete only an old one; an update has both.
  for (DeltaChange& change : m_delta.changes) {
    if (change.op != ChangeOp::Insert) checkRow(change.oldRow, false);
    if (change.op != ChangeOp::Delete) checkRow(change.newRow, true);
  }
}

// Converted values are written back into `row`, which is part of m_delta. Display fields are not
// in m_columns and stay as they came.
void DeltaApplier::checkRow(Row& row, bool isNew) const {
  // Every later access indexes the row by field position, so its length is settled first.
  if (row.size() != m_delta.fields.size()) {
    throw MethodError("Uma linha das alterações tem " + std::to_string(row.size()) +
                      " valores, mas há " + std::to_string(m_delta.fields.size()) + " campos.");
  }
  for (const Column& column : m_columns) {
    Variant& value = row[static_cast<std::size_t>(column.index)];
    const sql::ColumnDef& def = *column.def;
    // Only a refusal needs the words for where the value is.
    const auto where = [&] { return " (campo " + def.name + " de " + m_table.name + ")"; };
    if (!value.isNull() && def.type == FieldType::String && value.type() != VarType::String) {
      throw MethodError("O valor \"" + value.toString() + "\" deve ser um texto" + where() + ".");
    }
    // Without its original key, an update or delete could not find its row.
    if (!isNew && value.isNull() && m_table.isKey(def.name)) {
      throw MethodError("Os valores originais não trazem o campo chave " + def.name + " de " +
                        m_table.name + ".");
    }
    // A new key of blanks only would be a record that the desktop shows without a code.
    if (isNew && m_table.isKey(def.name) && isBlank(value)) {
      throw MethodError(sql::missingKeyProblem(m_table, def.name));
    }
    const std::string problem = sql::valueProblem(m_table, def, value);
    if (!problem.empty()) throw MethodError(problem);
    if (value.isNull()) continue;
    if (def.type == FieldType::Float) {
      const std::optional<double> number =
          value.type() == VarType::String ? parseNumber(value.string())
                                          : std::optional<double>(value.toDouble());
      // from_chars also accepts texts such as "inf" and "nan", so a parsed number must still be
      // finite.
      if (!number || !std::isfinite(*number)) {
        throw MethodError("O valor \"" + value.toString() + "\" não é um número" + where() + ".");
      }
      value = Variant(*number);
    } else if (def.type != FieldType::String) {
      try {
        value = toFieldType(value, def.type);
      } catch (const EConvertError&) {
        throw MethodError("O valor \"" + value.toString() + "\" não é válido" + where() + ".");
      }
    }
  }
}

const DeltaApplier::Column* DeltaApplier::find(const std::string& column) const {
  const sql::ColumnDef* def = m_table.findColumn(column);
  if (!def) return nullptr;
  const int place = m_placeOfTableColumn[static_cast<std::size_t>(def - m_table.columns.data())];
  return place < 0 ? nullptr : &m_columns[static_cast<std::size_t>(place)];
}

bool DeltaApplier::has(const std::string& column) const { return find(column) != nullptr; }

Variant DeltaApplier::value(const Row& row, const std::string& column) const {
  const Column* c = find(column);
  return c ? row[static_cast<std::size_t>(c->index)] : Variant();
}

// Display fields are not compared, so a delta row that differs only in them counts as unchanged.
std::vector<std::string> DeltaApplier::changedColumns(const Row& oldRow, const Row& newRow) const {
  std::vector<std::string> changed;
  for (const Column& c : m_columns) {
    const auto i = static_cast<std::size_t>(c.index);
    if (!(oldRow[i] == newRow[i])) changed.push_back(c.def->name);
  }
  return changed;
}

// `prefix` keeps these parameter names apart from the N_ and O_ ones, since a statement can name
// one column in several roles.
std::string DeltaApplier::keyCondition(const Row& row, const char* prefix,
                                       sql::Params& params) const {
  std::string sql;
  for (const std::string& key : m_table.keyColumns) {
    const Column& c = *find(key);
    const std::string param = std::string(prefix) + c.def->name;
    sql += (sql.empty() ? "" : " AND ") + c.def->name + " = :" + param;
    params.push_back({param, row[static_cast<std::size_t>(c.index)]});
  }
  return sql;
}

std::string DeltaApplier::matchCondition(const Column& column, const Row& row,
                                         sql::Params& params) const {
  const Variant& old = row[static_cast<std::size_t>(column.index)];
  // In SQL "= NULL" matches no row, so a null original needs its own test and adds no parameter.
  if (old.isNull()) return column.def->name + " IS NULL";
  const std::string param = "O_" + column.def->name;
  params.push_back({param, old});
  return column.def->name + " = :" + param;
}

std::optional<Row> DeltaApplier::storedRow(const Row& row, bool lock) {
  sql::Params params;
  const std::string where = keyCondition(row, "K_", params);
  std::string columns;
  for (const Column& c : m_columns) columns += (columns.empty() ? "" : ", ") + c.def->name;
  sql::ResultSet result =
      m_db.query("SELECT " + columns + " FROM " + m_table.name + " WHERE " + where +
                     (lock ? m_db.dialect().forUpdate() : std::string()),
                 params);
  if (result.rows.empty()) return std::nullopt;
  // Places of display names are never filled and stay null. The stored values get the same types
  // as the delta's, so the two rows can be compared.
  Row stored(m_delta.fields.size());
  for (std::size_t i = 0; i < m_columns.size(); ++i) {
    stored[static_cast<std::size_t>(m_columns[i].index)] =
        toFieldType(result.rows[0][i], m_columns[i].def->type);
  }
  return stored;
}

bool DeltaApplier::exists(const Row& row) {
  sql::Params params;
  const std::string where = keyCondition(row, "K_", params);
  return !m_db.query("SELECT 1 FROM " + m_table.name + " WHERE " + where, params).empty();
}

ColumnValues DeltaApplier::columnValues(const Row& row) const {
  ColumnValues values;
  values.reserve(m_columns.size());
  for (const Column& c : m_columns) {
    values.emplace_back(c.def->name, row[static_cast<std::size_t>(c.index)]);
  }
  return values;
}

std::string DeltaApplier::describeKey(const Row& row) const {
  std::string text;
  for (const std::string& key : m_table.keyColumns) {
    const Column& c = *find(key);
    text += (text.empty() ? "" : ", ") + c.def->name + " \"" +
            row[static_cast<std::size_t>(c.index)].toString() + "\"";
  }
  return text;
}

// Changes run in delta order, so a later one sees the effect of those before it. The first refusal
// ends the loop.
void DeltaApplier::applyAll() {
  for (const DeltaChange& change : m_delta.changes) apply(change);
}

void DeltaApplier::apply(const DeltaChange& change) {
  switch (change.op) {
    case ChangeOp::Insert: insert(change.newRow); break;
    case ChangeOp::Update: update(change.oldRow, change.newRow); break;
    case ChangeOp::Delete: remove(change.oldRow); break;
  }
}

void DeltaApplier::insert(const Row& newRow) {
  if (!insertIfAbsent(newRow)) {
    throw MethodError("Já existe um registro de " + m_table.name + " com " + describeKey(newRow) +
                      ". Nenhuma alteração foi gravada.");
  }
}

bool DeltaApplier::insertIfAbsent(const Row& newRow) {
  std::string columns, values;
  sql::Params params;
  for (const Column& c : m_columns) {
    columns += (columns.empty() ? "" : ", ") + c.def->name;
    values += (values.empty() ? ":N_" : ", :N_") + c.def->name;
    params.push_back({"N_" + c.def->name, newRow[static_cast<std::size_t>(c.index)]});
  }
  // With the clause for duplicate keys, an existing key makes the statement affect no row instead
  // of failing, and the row count tells the two cases apart.
  const bool inserted =
      m_db.execute("INSERT INTO " + m_table.name + " (" + columns + ") VALUES (" + values + ")" +
                       m_db.dialect().ignoreDuplicateKey(m_table.keyColumns),
                   params) == 1;
  // A row that was already there is not this save's change, so it gets no history.
  if (inserted && m_history) {
    m_history->inserted(m_table, value(newRow, "CDIMPOSTO"), columnValues(newRow));
  }
  return inserted;
}

void DeltaApplier::update(const Row& oldRow, const Row& newRow) {
  const std::vector<std::string> changed = changedColumns(oldRow, newRow);
  // With nothing to set there is no UPDATE to reveal a vanished row, so its existence is checked
  // separately. No history is recorded.
  if (changed.empty()) {
    if (!exists(oldRow)) throw MethodError(kConflictMessage);
    return;
  }
  // Other rows refer to a row by its key, so a key is never rewritten in place.
  for (const std::string& name : changed) {
    if (m_table.isKey(name)) {
      throw MethodError("O campo chave " + name + " de " + m_table.name +
                        " não pode ser alterado; exclua o registro e inclua outro.");
    }
  }
  sql::Params params;
  std::string set;
  for (const std::string& name : changed) {
    const Column& c = *find(name);
    set += (set.empty() ? "" : ", ") + c.def->name + " = :N_" + c.def->name;
    params.push_back({"N_" + c.def->name, newRow[static_cast<std::size_t>(c.index)]});
  }
  std::string where = keyCondition(oldRow, "K_", params);
  // Only the changed columns are compared with their originals. If A goes from 1 to 2 here while
  // another user has changed B, the update still succeeds and keeps the new B; if A is no longer
  // 1, no row matches.
  for (const std::string& name : changed) where += " AND " + matchCondition(*find(name), oldRow, params);
  if (m_db.execute("UPDATE " + m_table.name + " SET " + set + " WHERE " + where, params) == 0) {
    throw MethodError(kConflictMessage);
  }
  if (m_history) {
    // Both rows are passed in full; the history leaves out the columns that are equal.
    m_history->changed(m_table, value(newRow, "CDIMPOSTO"), columnValues(oldRow),
                       columnValues(newRow));
  }
}

void DeltaApplier::remove(const Row& oldRow) {
  sql::Params params;
  std::string where = keyCondition(oldRow, "K_", params);
  // Unlike an update, a delete compares every non-key column the delta carries, so a change
  // another user made to one of them refuses it.
  for (const Column& c : m_columns) {
    if (!m_table.isKey(c.def->name)) where += " AND " + matchCondition(c, oldRow, params);
  }
  if (m_db.execute("DELETE FROM " + m_table.name + " WHERE " + where, params) == 0) {
    throw MethodError(kConflictMessage);
  }
  if (m_history) m_history->deleted(m_table, value(oldRow, "CDIMPOSTO"), columnValues(oldRow));
}

}  // namespace ger::server
