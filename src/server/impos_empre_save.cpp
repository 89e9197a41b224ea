// SetImposEmpre: the per-company marks and rate of each tax. The client edits the list that
// GetImposEmpre builds for every tax, so an update may concern a pair of tax and company that
// has no row yet: such a row is created (the stored values it started from are all null).
//
// Two users may save the same new pair from the same original at once, and neither finds a row
// to lock. The row is therefore created by an insert that yields to an existing key: the key's
// unique index lets exactly one transaction insert, the others wait for it and then find the
// row, which is the usual conflict. This costs nothing on the common path and needs neither a
// lock on rows of other tables nor a transaction that may have to be run again.

#include "server/delta_applier.h"
#include "server/method_error.h"
#include "server/packet_fields.h"
#include "server/save_methods.h"
#include "sql/schema.h"
#include "server/save_transaction.h"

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

void requireUnchangedKey(const DeltaApplier& applier, const std::vector<std::string>& changed) {
  for (const std::string& column : changed) {
    if (applier.table().isKey(column)) {
      throw MethodError("O campo chave " + column +
                        " de IMPOSEMPRE não pode ser alterado; exclua o registro e inclua outro.");
    }
  }
}

// A change whose original had no row: the row is created unless someone created it meanwhile.
void create(DeltaApplier& applier, const Row& newRow) {
  if (!applier.insertIfAbsent(newRow)) throw MethodError(kConflictMessage);
}

void removeRow(DeltaApplier& applier, const Row& oldRow) {
  const std::optional<Row> stored = applier.storedRow(oldRow, true);
  std::vector<std::string> all;
  for (const sql::ColumnDef& c : applier.table().columns) {
    if (applier.has(c.name) && !applier.table().isKey(c.name)) all.push_back(c.name);
  }
  if (!unchangedSince(applier, stored, oldRow, all)) throw MethodError(kConflictMessage);
  if (stored) applier.remove(oldRow);
}

// An update changes only the columns it alters, matched on their original values, so that
// another user's change of the other columns stays.
void updateRow(DeltaApplier& applier, const Row& oldRow, const Row& newRow) {
  const std::vector<std::string> changed = applier.changedColumns(oldRow, newRow);
  requireUnchangedKey(applier, changed);
  if (changed.empty()) return;
  if (applier.exists(oldRow)) {
    applier.update(oldRow, newRow);
    return;
  }
  if (!unchangedSince(applier, std::nullopt, oldRow, changed)) throw MethodError(kConflictMessage);
  create(applier, newRow);
}

}  // namespace

void setImposEmpre(sql::Connection& db, const Delta& delta, const std::string& user) {
  SaveTransaction transaction(db, user);
  DeltaApplier applier(db, *sql::findTable("IMPOSEMPRE"), imposEmpreLayout(), delta,
                       &transaction.history());
  for (const DeltaChange& change : applier.delta().changes) {
    if (change.op == ChangeOp::Delete) {
      removeRow(applier, change.oldRow);
      continue;
    }
    requireTax(db, applier.value(change.newRow, "CDIMPOSTO"));
    requireCompany(db, applier.value(change.newRow, "CDEMPRESA"));
    if (change.op == ChangeOp::Update) {
      updateRow(applier, change.oldRow, change.newRow);
    } else {
      create(applier, change.newRow);
    }
  }
  transaction.commit();
}

}  // namespace ger::server
