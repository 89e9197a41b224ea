// SetImposEmpre: the per-company marks and rate of each tax. The client edits the list that
// GetImposEmpre builds for every tax, so an update may concern a pair of tax and company that
// has no row yet: such a row is created (the stored values it started from are all null).

#include "server/delta_applier.h"
#include "server/method_error.h"
#include "server/packet_fields.h"
#include "server/save_methods.h"
#include "sql/dialect.h"
#include "sql/schema.h"
#include "sql/transaction.h"

namespace ger::server {

namespace {

void requireCompany(sql::Connection& db, const Variant& company) {
  if (db.query("SELECT 1 FROM EMPRESA WHERE CDEMPRESA = :P_CDEMPRESA", {{"P_CDEMPRESA", company}})
          .empty()) {
    throw MethodError("Empresa \"" + company.toString() +
                      "\" não cadastrada. Nenhuma alteração foi gravada.");
  }
}

// Whether the stored row (or the null row when there is none) still holds the original values
// of the columns the change alters.
bool unchangedSince(const DeltaApplier& applier, const std::optional<Row>& stored,
                    const Row& oldRow, const std::vector<std::string>& columns) {
  for (const std::string& column : columns) {
    const Variant now = stored ? applier.value(*stored, column) : Variant();
    if (!(now == applier.value(oldRow, column))) return false;
  }
  return true;
}

void store(sql::Connection& db, const DeltaApplier& applier, const Row& newRow) {
  std::vector<std::string> columns;
  sql::Params params;
  for (const sql::ColumnDef& column : applier.table().columns) {
    if (!applier.has(column.name)) continue;
    columns.push_back(column.name);
    params.push_back({column.name, applier.value(newRow, column.name)});
  }
  db.execute(db.dialect().upsert(applier.table().name, columns, applier.table().keyColumns),
             params);
}

}  // namespace

void setImposEmpre(sql::Connection& db, const Delta& delta) {
  sql::Transaction transaction(db);
  DeltaApplier applier(db, *sql::findTable("IMPOSEMPRE"), imposEmpreLayout(), delta);
  for (const DeltaChange& change : applier.delta().changes) {
    if (change.op == ChangeOp::Delete) {
      const std::optional<Row> stored = applier.storedRow(change.oldRow, true);
      std::vector<std::string> all;
      for (const sql::ColumnDef& c : applier.table().columns) {
        if (applier.has(c.name) && !applier.table().isKey(c.name)) all.push_back(c.name);
      }
      if (!unchangedSince(applier, stored, change.oldRow, all)) throw MethodError(kConflictMessage);
      if (stored) applier.remove(change.oldRow);
      continue;
    }
    requireTax(db, applier.value(change.newRow, "CDIMPOSTO"));
    requireCompany(db, applier.value(change.newRow, "CDEMPRESA"));
    if (change.op == ChangeOp::Update) {
      const std::vector<std::string> changed = applier.changedColumns(change.oldRow, change.newRow);
      for (const std::string& column : changed) {
        if (applier.table().isKey(column)) {
          throw MethodError("O campo chave " + column +
                            " de IMPOSEMPRE não pode ser alterado; exclua o registro e inclua outro.");
        }
      }
      const std::optional<Row> stored = applier.storedRow(change.oldRow, true);
      if (!unchangedSince(applier, stored, change.oldRow, changed)) {
        throw MethodError(kConflictMessage);
      }
    }
    store(db, applier, change.newRow);
  }
  transaction.commit();
}

}  // namespace ger::server
