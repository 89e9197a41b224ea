/*
 * Stores a chain of taxes in one transaction: first the shared company, charge, accounts and
 * operation type, then for each tax its own row and the rows of its lists. A tax's code comes from
 * its loop index alone, so a row can name the next tax before that one is stored. The last tax
 * ends the chain with a blank.
 */
#include "support/large_rule_set.h"

#include <cstdio>
#include <string>

#include "sql/transaction.h"

namespace ger::test {

namespace {

// Two-character codes of letters and digits and some signs, all distinct for i < 1,040.
std::string taxCode(int i) {
  char text[3];
  // The second character runs from '0' to 'W' and the first moves on every 40 codes: 0 gives "A0",
  // 41 gives "B1", 1,039 gives "ZW", and 1,040 would give "A0" again.
  std::snprintf(text, sizeof text, "%c%c", 'A' + i / 40 % 26, '0' + i % 40);
  return text;
}

}  // namespace

void storeLargeRuleSet(sql::Connection& db, int taxes) {
  sql::Transaction transaction(db);
  db.execute("INSERT INTO EMPRESA (CDEMPRESA, NMEMPRESA) VALUES ('01', 'Matriz')");
  db.execute("INSERT INTO ENCARGO (CDENCARGO, NMENCARGO) VALUES ('01', 'Frete')");
  db.execute("INSERT INTO CONTCTBL (CDCONTCTBL, NMCONTCTBL) VALUES ('1', 'Ativo')");
  db.execute("INSERT INTO CONTCTBL (CDCONTCTBL, NMCONTCTBL) VALUES ('11', 'Impostos')");
  db.execute("INSERT INTO TIPOOPERAC (IDENTRSAIDOP, CDTIPOOPER) VALUES ('S', '01')");
  for (int i = 0; i < taxes; ++i) {
    const std::string code = taxCode(i);
    const std::string next = i + 1 < taxes ? taxCode(i + 1) : std::string(" ");
    // The group is the index rounded down to a ten: 23 names the code of 20, "AD", while 20 itself
    // gets a blank and so heads its group.
    const std::string group = i % 10 ? taxCode(i - i % 10) : std::string(" ");
    db.execute(
        "INSERT INTO IMPOSTO (CDIMPOSTO, SGIMPOSTO, NMIMPOSTO, CDIMPOSTRIB, CDIMPCARGATRIB,"
        " CDLUCROPRESUMI, CDIMPOSREGNORMA, CDIMPOBASERET, CDIMPOSAPUR, CDCCTBLATIV,"
        " NRDIAVENCGUIA, IDCALCBCMENSDIA)"
        " VALUES (:P_C, :P_C, :P_C, :P_N, :P_N, :P_N, :P_N, :P_N, :P_G, '11', 10, 'M')",
        {{"P_C", code}, {"P_N", next}, {"P_G", group}});
    // Its base takes a charge, and the next tax under two conditions that never hold together.
    db.execute("INSERT INTO BASECALC (CDIMPOSTO, NRSEQUBCALC, IDTIPOBCALC, CDENCARGO)"
               " VALUES (:P_C, '0001', 'E', '01')",
               {{"P_C", code}});
    // The sequence numbers become "0101" and "0102", clear of the "0001" above. The last tax has
    // no successor to name and gets neither row.
    for (const char* cfop : {"101", "102"}) {
      if (i + 1 >= taxes) break;
      db.execute("INSERT INTO BASECALC (CDIMPOSTO, NRSEQUBCALC, IDTIPOBCALC, CDIMPOBCALC,"
                 " IDTRATIMPOBC, CDCFOPIMPO) VALUES (:P_C, :P_S, 'I', :P_N, 'A', :P_F)",
                 {{"P_C", code}, {"P_S", std::string("0") + cfop}, {"P_N", next},
                  {"P_F", std::string(cfop)}});
    }
    if (i + 1 < taxes)
      db.execute("INSERT INTO BASECALCTPOPER (IDENTRSAIDOP, CDTIPOOPER, CDIMPOSTO,"
                 " NRSEQBCALTPOP, CDIMPOBCALC, IDTRATIMPOBCTPOP, CDCFOPIMPOTPOP)"
                 " VALUES ('S', '01', :P_C, '01', :P_N, 'D', '510')",
                 {{"P_C", code}, {"P_N", next}});
    db.execute("INSERT INTO CCTBIMPFORN (CDIMPOSTO, IDTPIJURIMPO, CDCCTBATIVIF)"
               " VALUES (:P_C, 'J', '11')",
               {{"P_C", code}});
    db.execute("INSERT INTO IMPOSEMPRE (CDIMPOSTO, CDEMPRESA) VALUES (:P_C, '01')",
               {{"P_C", code}});
  }
  transaction.commit();
}

}  // namespace ger::test
