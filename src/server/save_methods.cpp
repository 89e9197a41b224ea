#include "server/save_methods.h"

#include "server/delta_applier.h"
#include "server/method_error.h"
#include "server/packet_fields.h"
#include "sql/dialect.h"
#include "sql/schema.h"
#include "server/save_transaction.h"

namespace ger::server {

namespace {

const sql::TableDef& table(const char* name) { return *sql::findTable(name); }

// The standard save of a dependent list of a tax: every new row must belong to an existing tax.
void saveTaxRows(sql::Connection& db, const Delta& delta, const char* tableName,
                 const PacketLayout& layout, const std::string& user) {
  SaveTransaction transaction(db, user);
  DeltaApplier applier(db, table(tableName), layout, delta, &transaction.history());
  for (const DeltaChange& change : applier.delta().changes) {
    if (change.op != ChangeOp::Delete) requireTax(db, applier.value(change.newRow, "CDIMPOSTO"));
    applier.apply(change);
  }
  transaction.commit();
}

}  // namespace

void requireTax(sql::Connection& db, const Variant& tax) {
  // The tax row stays locked against deletion until the rows that depend on it are committed:
  // a delete of the tax waits for them and then deletes them too, instead of leaving them
  // without their tax.
  if (db.query("SELECT 1 FROM IMPOSTO WHERE CDIMPOSTO = :P_CDIMPOSTO" + db.dialect().forKeyShare(),
               {{"P_CDIMPOSTO", tax}})
          .empty()) {
    throw MethodError("Imposto \"" + tax.toString() + "\" não cadastrado. Nenhuma alteração foi gravada.");
  }
}

void setBaseCalc(sql::Connection& db, const Delta& delta, const std::string& user) {
  saveTaxRows(db, delta, "BASECALC", baseCalcLayout(), user);
}

void setBaseCalTpOp(sql::Connection& db, const Delta& delta, const std::string& user) {
  saveTaxRows(db, delta, "BASECALCTPOPER", baseCalcTpOpLayout(), user);
}

void setPessoa(sql::Connection& db, const Delta& delta, const std::string& personType,
               const std::string& user) {
  SaveTransaction transaction(db, user);
  DeltaApplier applier(db, table("CCTBIMPFORN"), pessoaLayout(), delta, &transaction.history());
  for (const DeltaChange& change : applier.delta().changes) {
    for (const Row* row : {&change.oldRow, &change.newRow}) {
      if (row->empty()) continue;
      const Variant kind = applier.value(*row, "IDTPIJURIMPO");
      if (kind.toString() != personType) {
        throw MethodError("As contas enviadas são do tipo de pessoa \"" + kind.toString() +
                          "\", mas este método grava o tipo \"" + personType + "\".");
      }
    }
    if (change.op != ChangeOp::Delete) requireTax(db, applier.value(change.newRow, "CDIMPOSTO"));
    applier.apply(change);
  }
  transaction.commit();
}

}  // namespace ger::server
