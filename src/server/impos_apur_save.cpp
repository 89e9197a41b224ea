// SetImposApur: membership of a tax in another tax's assessment composition, stored in the
// member's CDIMPOSAPUR.

#include "server/delta_applier.h"
#include "server/method_error.h"
#include "server/packet_fields.h"
#include "server/save_methods.h"
#include "server/text_rules.h"
#include "sql/dialect.h"
#include "sql/schema.h"
#include "server/recorded_statements.h"
#include "server/save_transaction.h"

namespace ger::server {

namespace {

// The CDIMPOSAPUR of a tax, locked until the end of the transaction; raises when the tax does
// not exist.
Variant groupOf(sql::Connection& db, const Variant& tax) {
  // The dialect supplies the locking clause, which has to stand at the end of the statement.
  const sql::ResultSet rows =
      db.query("SELECT CDIMPOSAPUR FROM IMPOSTO WHERE CDIMPOSTO = :P_CDIMPOSTO" +
                   db.dialect().forUpdate(),
               {{"P_CDIMPOSTO", tax}});
  if (rows.empty()) {
    throw MethodError("Imposto \"" + tax.toString() + "\" não cadastrado. Nenhuma alteração foi gravada.");
  }
  // A blank value means that the tax belongs to no composition.
  return rows.rows[0][0];
}

const sql::TableDef& imposto() { return *sql::findTable("IMPOSTO"); }

// Keeps compositions one level deep: a member has one group, a group is no member, and a member
// has no members. If 05 belongs to 01, then 07 cannot join 05, and 01 cannot join 09.
void join(sql::Connection& db, ChangeHistory& history, const Variant& member,
          const Variant& group) {
  if (isBlank(group)) {
    throw MethodError("O imposto da apuração (CDIMPOSAPUR) deve ser informado.");
  }
  if (isBlank(member)) throw MethodError("Código deve ser informado.");
  if (sameCode(member, group)) throw MethodError("Imposto não pode compor sua própria apuração.");
  // This also proves that the member exists and locks its row before the update below.
  const Variant current = groupOf(db, member);
  if (!isBlank(current)) {
    throw MethodError("O imposto " + member.toString() + " já pertence à apuração do imposto " +
                      current.toString() + ".");
  }
  const Variant groupsGroup = groupOf(db, group);
  if (!isBlank(groupsGroup)) {
    throw MethodError("O imposto " + group.toString() + " pertence à apuração do imposto " +
                      groupsGroup.toString() + " e não pode ter apuração própria.");
  }
  // Looks from the other side: a tax that others point to is already a group, and making it a
  // member would create a second level.
  if (!db.query("SELECT 1 FROM IMPOSTO WHERE CDIMPOSAPUR = :P_CDIMPOSTO",
                {{"P_CDIMPOSTO", referenceParam(member)}})
           .empty()) {
    throw MethodError("O imposto " + member.toString() +
                      " tem impostos em sua própria apuração e não pode compor outra.");
  }
  updateRecorded(db, history, imposto(), {{"CDIMPOSAPUR", group}}, "CDIMPOSTO = :P_CDIMPOSTO",
                 {{"P_CDIMPOSTO", member}});
}

// The WHERE clause names both the member and its original group, so zero updated rows means the
// tax is gone or its group has changed since the client read it.
void leave(sql::Connection& db, ChangeHistory& history, const Variant& member,
           const Variant& group) {
  if (updateRecorded(db, history, imposto(), {{"CDIMPOSAPUR", Variant()}},
                     "CDIMPOSTO = :P_CDIMPOSTO AND CDIMPOSAPUR = :P_CDIMPOSAPUR",
                     {{"P_CDIMPOSTO", member}, {"P_CDIMPOSAPUR", group}}) == 0) {
    throw MethodError(kConflictMessage);
  }
}

}  // namespace

void setImposApur(sql::Connection& db, const Delta& delta, const std::string& user) {
  SaveTransaction transaction(db, user);
  ChangeHistory& history = transaction.history();
  const DeltaApplier applier(db, *sql::findTable("IMPOSTO"), imposApurLayout(), delta);
  // Without this field neither the old nor the new group could be read from the delta.
  if (!applier.has("CDIMPOSAPUR")) {
    throw MethodError("As alterações da apuração não trazem o campo CDIMPOSAPUR.");
  }
  const auto member = [&](const Row& row) { return applier.value(row, "CDIMPOSTO"); };
  const auto group = [&](const Row& row) { return applier.value(row, "CDIMPOSAPUR"); };
  // Changes run in the order of the delta, each seeing the earlier ones: a tax deleted from one
  // group can be inserted into another later in the same delta.
  for (const DeltaChange& change : applier.delta().changes) {
    switch (change.op) {
      case ChangeOp::Insert:
        join(db, history, member(change.newRow), group(change.newRow));
        break;
      case ChangeOp::Delete:
        leave(db, history, member(change.oldRow), group(change.oldRow));
        break;
      case ChangeOp::Update:
        // Neither key part changed, so nothing is written; the stored group is only compared with
        // the one the client started from.
        if (member(change.oldRow) == member(change.newRow) &&
            group(change.oldRow) == group(change.newRow)) {
          if (!sameCode(groupOf(db, member(change.oldRow)), group(change.oldRow))) {
            throw MethodError(kConflictMessage);
          }
        } else {
          // Leaving comes first because join refuses a member that still has a group. Moving 05
          // from 01 to 02 clears CDIMPOSAPUR and then sets it to 02.
          leave(db, history, member(change.oldRow), group(change.oldRow));
          join(db, history, member(change.newRow), group(change.newRow));
        }
        break;
    }
  }
  // Reached only when every change was accepted, since any failure above leaves by exception.
  transaction.commit();
}

}  // namespace ger::server
