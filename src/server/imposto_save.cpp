// SetImposto: the tax register's save, with the group copy and the delete rules.

#include "server/delta_applier.h"
#include "server/method_error.h"
#include "server/packet_fields.h"
#include "server/save_methods.h"
#include "server/text_rules.h"
#include "sql/schema.h"
#include "server/recorded_statements.h"
#include "server/save_transaction.h"

namespace ger::server {

namespace {

// Settings shared by the taxes of one related-tax group (CDIMPOSTONFE): when a tax changes any
// of a set, the whole set is copied to the other taxes of its group. The first set is what the
// register announces as collecting agency, recoverable tax and assessment date (with the way the
// value counts when assessed by payment date); the second the presumed-profit rates and the
// invoicing operation types.
const std::vector<std::string> kAssessmentSettings = {"IDORGARRECAD", "IDIMPORECUP",
                                                      "IDFORMAPUR", "IDCONSVRIMPAG"};
const std::vector<std::string> kPresumedProfitSettings = {
    "VRALIQPRES", "VRPERCADICIR", "VRALIQIMPLCPR", "VRLIMADICLCPR", "CDTIPOPERFATU"};

bool settingChanged(const std::string& column, const Variant& before, const Variant& after) {
  // An operation-type list that was null and is now empty has not changed.
  if (column == "CDTIPOPERFATU" && isBlank(before) && isBlank(after)) return false;
  return !(before == after);
}

const sql::TableDef& imposto() { return *sql::findTable("IMPOSTO"); }

void copyGroupSettings(sql::Connection& db, ChangeHistory& history, const DeltaApplier& applier,
                       const Row* oldRow, const Row& newRow) {
  const Variant group = applier.value(newRow, "CDIMPOSTONFE");
  if (isBlank(group)) return;
  const Variant tax = applier.value(newRow, "CDIMPOSTO");
  for (const auto* settings : {&kAssessmentSettings, &kPresumedProfitSettings}) {
    std::vector<std::string> carried;
    bool changed = false;
    for (const std::string& column : *settings) {
      if (!applier.has(column)) continue;
      carried.push_back(column);
      const Variant before = oldRow ? applier.value(*oldRow, column) : Variant();
      changed = changed || settingChanged(column, before, applier.value(newRow, column));
    }
    if (!changed) continue;
    ColumnValues values;
    for (const std::string& column : carried) values.emplace_back(column, applier.value(newRow, column));
    updateRecorded(db, history, imposto(), values,
                   "CDIMPOSTONFE = :P_CDIMPOSTONFE AND CDIMPOSTO <> :P_CDIMPOSTO",
                   {{"P_CDIMPOSTONFE", group}, {"P_CDIMPOSTO", tax}});
  }
}

// The other taxes that refer to `tax`: as their assessment group, substitution, burden,
// presumed-profit, normal-regime or base tax, or in their calculation base. A blank code is
// referred to by no one. The members of the tax's own composition are released before this is
// asked (releaseMembers), so they refer to it only if that failed to run.
std::vector<std::string> referringTaxes(sql::Connection& db, const Variant& tax) {
  const sql::ResultSet rows = db.query(
      "SELECT CDIMPOSTO, NMIMPOSTO FROM IMPOSTO WHERE CDIMPOSTO <> :P_CDIMPOSTO AND ("
      "CDIMPOSAPUR = :P_CDIMPOSTO OR CDIMPOSTRIB = :P_CDIMPOSTO OR CDIMPCARGATRIB = :P_CDIMPOSTO"
      " OR CDLUCROPRESUMI = :P_CDIMPOSTO OR CDIMPOSREGNORMA = :P_CDIMPOSTO"
      " OR CDIMPOBASERET = :P_CDIMPOSTO"
      " OR CDIMPOSTO IN (SELECT CDIMPOSTO FROM BASECALC WHERE CDIMPOBCALC = :P_CDIMPOSTO)"
      " OR CDIMPOSTO IN (SELECT CDIMPOSTO FROM BASECALCTPOPER WHERE CDIMPOBCALC = :P_CDIMPOSTO))"
      " ORDER BY CDIMPOSTO",
      {{"P_CDIMPOSTO", referenceParam(tax)}});
  std::vector<std::string> names;
  for (const Row& row : rows.rows) {
    names.push_back(trimBlanks(row[0].toString()) + " - " + trimBlanks(row[1].toString()));
  }
  return names;
}

// The members of the tax's assessment composition are assessed on their own again: a deleted
// tax keeps no composition, and its members must not point to it.
void releaseMembers(sql::Connection& db, ChangeHistory& history, const Variant& tax) {
  updateRecorded(db, history, imposto(), {{"CDIMPOSAPUR", Variant()}},
                 "CDIMPOSAPUR = :P_CDIMPOSTO AND CDIMPOSTO <> :P_CDIMPOSTO",
                 {{"P_CDIMPOSTO", referenceParam(tax)}});
}

void deleteTax(sql::Connection& db, ChangeHistory& history, DeltaApplier& applier,
               const Row& oldRow) {
  const Variant tax = applier.value(oldRow, "CDIMPOSTO");
  // A tax changed by someone else is a conflict before anything else; the transaction takes
  // the deletion back, and the members' release with it, if a reference refuses it below.
  applier.remove(oldRow);
  releaseMembers(db, history, tax);
  const std::vector<std::string> referring = referringTaxes(db, tax);
  if (!referring.empty()) {
    std::string list;
    for (const std::string& name : referring) list += (list.empty() ? "" : ", ") + name;
    throw MethodError("O imposto " + tax.toString() +
                      " não pode ser excluído porque é utilizado pelos impostos: " + list +
                      ". Retire essas referências e tente novamente.");
  }
  for (const char* dependent : {"BASECALC", "BASECALCTPOPER", "CCTBIMPFORN", "IMPOSEMPRE"}) {
    deleteRecorded(db, history, *sql::findTable(dependent), "CDIMPOSTO = :P_CDIMPOSTO",
                   {{"P_CDIMPOSTO", tax}});
  }
}

}  // namespace

void setImposto(sql::Connection& db, const Delta& delta, const std::string& user) {
  SaveTransaction transaction(db, user);
  ChangeHistory& history = transaction.history();
  DeltaApplier applier(db, imposto(), impostoLayout(), delta, &history);
  for (const DeltaChange& change : applier.delta().changes) {
    switch (change.op) {
      case ChangeOp::Insert:
        applier.insert(change.newRow);
        copyGroupSettings(db, history, applier, nullptr, change.newRow);
        break;
      case ChangeOp::Update:
        applier.update(change.oldRow, change.newRow);
        copyGroupSettings(db, history, applier, &change.oldRow, change.newRow);
        break;
      case ChangeOp::Delete:
        deleteTax(db, history, applier, change.oldRow);
        break;
    }
  }
  transaction.commit();
}

}  // namespace ger::server
