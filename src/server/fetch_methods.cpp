/*
 * Turns each fetch of the remote data module into a PacketFetch: SQL text, named parameter values
 * and the layout of the answer. These functions run nothing themselves, and the caller executes
 * the definition. Their SQL is held in function-local statics, so it is assembled once on first
 * use while the values travel separately as parameters. The three shared SELECT builders end with
 * a caller's tail. The functions that take a connection do run their query at once: two look for
 * rows that duplicate a given condition, and two work out the next sequence number.
 */
#include "server/fetch_methods.h"

#include <cstdio>

#include "server/method_error.h"
#include "server/packet_fields.h"
#include "server/packet_query.h"
#include "server/text_rules.h"

namespace ger::server {

namespace {

// The names the tax packet derives by joins, with the expression that gives each.
struct DerivedName {
  // Must equal the layout's field name exactly, since impostoSelect compares the two as text.
  const char* field;
  // Uses a join alias of impostoSelect, so an alias renamed there has to be renamed here too.
  const char* expression;
};
const DerivedName kImpostoDerived[] = {
    {"NMLUCROPRESUMI", "LP.NMIMPOSTO"},   {"NMBENEFICIARIO", "FO.NMRAZSOCFORN"},
    {"CONTADESPESA", "CD.NMCONTCTBL"},    {"CONTAPASSIVA", "CP.NMCONTCTBL"},
    {"CONTAATIVA", "CA.NMCONTCTBL"},      {"CONTATRIBUTARIA", "CT.NMCONTCTBL"},
    {"DSAJUCTREC", "AR.DSAJUSTE"},        {"DSTPCTPAGAR", "TP.DSTPCTPAGAR"},
    {"NMIMPOSTRIB", "ST.NMIMPOSTO"},      {"NMIMPCARGATRIB", "CG.NMIMPOSTO"},
    {"DSAJUCTPAG", "AP.DSAJUSTE"},        {"NMTPBAIXAPAG", "BX.NMTPBAIXAPAG"},
    {"SGIMPOSTONFE", "NF.SGIMPOSTONFE"},  {"NMIMPOSREGNORMA", "RN.NMIMPOSTO"},
};

}  // namespace

std::string impostoSelect(const std::string& tail) {
  std::string sql = "SELECT ";
  bool first = true;
  for (const FieldDef& field : impostoLayout().fields) {
    sql += first ? "" : ", ";
    first = false;
    // Stays null for a field without an entry in kImpostoDerived, which marks it as a column of
    // IMPOSTO itself.
    const char* expression = nullptr;
    for (const DerivedName& d : kImpostoDerived) {
      if (field.name == d.field) expression = d.expression;
    }
    // NMLUCROPRESUMI becomes "LP.NMIMPOSTO AS NMLUCROPRESUMI", while an ordinary field such as
    // CDIMPOSTO becomes "I.CDIMPOSTO". The alias is needed because several joins deliver a column
    // of the same name.
    sql += expression ? std::string(expression) + " AS " + field.name : "I." + field.name;
  }
  // The joins are LEFT so that a tax whose code is null or matches nothing still appears, with a
  // null name. TIPOAJUSTECT is joined twice, with IDRECPAG fixed to 'R' or 'P', because a code
  // identifies an adjustment only together with its kind. The text ends in a blank so that the
  // tail can follow directly.
  sql +=
      " FROM IMPOSTO I"
      " LEFT JOIN IMPOSTO LP ON LP.CDIMPOSTO = I.CDLUCROPRESUMI"
      " LEFT JOIN FORNECEDOR FO ON FO.CDFORNECED = I.CDFORNECED"
      " LEFT JOIN CONTCTBL CD ON CD.CDCONTCTBL = I.CDCCTBLDESP"
      " LEFT JOIN CONTCTBL CP ON CP.CDCONTCTBL = I.CDCCTBLPASS"
      " LEFT JOIN CONTCTBL CA ON CA.CDCONTCTBL = I.CDCCTBLATIV"
      " LEFT JOIN CONTCTBL CT ON CT.CDCONTCTBL = I.CDCCTBLDADM"
      " LEFT JOIN TIPOAJUSTECT AR ON AR.IDRECPAG = 'R' AND AR.CDAJUSTE = I.CDAJUCTREC"
      " LEFT JOIN TIPOCTPAGAR TP ON TP.CDTPCTPAGAR = I.CDTPCTPAGAR"
      " LEFT JOIN IMPOSTO ST ON ST.CDIMPOSTO = I.CDIMPOSTRIB"
      " LEFT JOIN IMPOSTO CG ON CG.CDIMPOSTO = I.CDIMPCARGATRIB"
      " LEFT JOIN TIPOAJUSTECT AP ON AP.IDRECPAG = 'P' AND AP.CDAJUSTE = I.CDAJUCTPAG"
      " LEFT JOIN TIPOBAIXAPAG BX ON BX.CDTPBAIXAPAG = I.CDTPBAIXAPAG"
      " LEFT JOIN IMPOSTONFE NF ON NF.CDIMPOSTONFE = I.CDIMPOSTONFE"
      " LEFT JOIN IMPOSTO RN ON RN.CDIMPOSTO = I.CDIMPOSREGNORMA ";
  return sql + tail;
}

// CONTCTBL is joined once for each of the four accounts, and an account that is not set leaves its
// name null without dropping the row.
std::string pessoaSelect(const std::string& tail) {
  return "SELECT P.CDIMPOSTO, P.IDTPIJURIMPO, P.CDCCTBATIVIF, P.CDCCTBDADMIF, P.CDCCTBPASSIF,"
         " P.CDCCTBDESPIF, CD.NMCONTCTBL AS CONTADESPESA, CP.NMCONTCTBL AS CONTAPASSIVA,"
         " CA.NMCONTCTBL AS CONTAATIVA, CT.NMCONTCTBL AS CONTATRIBUTARIA"
         " FROM CCTBIMPFORN P"
         " LEFT JOIN CONTCTBL CD ON CD.CDCONTCTBL = P.CDCCTBDESPIF"
         " LEFT JOIN CONTCTBL CP ON CP.CDCONTCTBL = P.CDCCTBPASSIF"
         " LEFT JOIN CONTCTBL CA ON CA.CDCONTCTBL = P.CDCCTBATIVIF"
         " LEFT JOIN CONTCTBL CT ON CT.CDCONTCTBL = P.CDCCTBDADMIF " +
         tail;
}

// IMPOSTO is joined twice: X names the tax in CDIMPOBCALC (as NMIMPOSBCAL), T the tax the row
// belongs to.
std::string baseCalcSelect(const std::string& tail) {
  return "SELECT B.CDENCARGO, E.NMENCARGO, B.CDIMPOBCALC, X.NMIMPOSTO AS NMIMPOSBCAL,"
         " B.CDCFOPIMPO, B.CDCSTIMPO, B.CDFISCIMPO, B.CDIMPOSTO, T.NMIMPOSTO, B.IDTIPOBCALC,"
         " B.NRSEQUBCALC, B.IDTRATIMPOBC, B.IDIMPOXMLBC, B.CDEMPRESABC"
         " FROM BASECALC B"
         " LEFT JOIN ENCARGO E ON E.CDENCARGO = B.CDENCARGO"
         " LEFT JOIN IMPOSTO X ON X.CDIMPOSTO = B.CDIMPOBCALC"
         " LEFT JOIN IMPOSTO T ON T.CDIMPOSTO = B.CDIMPOSTO " +
         tail;
}

namespace {

// The highest numeric value among `values` plus one, zero-filled to `width`; texts that are not
// numbers do not count.
std::string nextNumber(const sql::ResultSet& values, int width, const std::string& what) {
  // Starting from 0 makes an empty result, or one without usable numbers, give 1: "0001" for width
  // 4.
  long long highest = 0;
  for (const Row& row : values.rows) {
    const std::string text = trimBlanks(row[0].toString());
    // Signs, decimal points and letters are skipped here, so std::stoll below receives digits
    // only.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) continue;
    // 18 digits always fit a long long; a longer text could make std::stoll throw.
    if (text.size() > 18) continue;
    highest = std::max(highest, std::stoll(text));
  }
  // The first number that no longer fits the width: 100 for width 2. A highest value of 98 still
  // gives "99", while 99 raises the error. Gaps are not reused, so 01 and 05 lead to 06.
  long long limit = 1;
  for (int i = 0; i < width; ++i) limit *= 10;
  if (highest + 1 >= limit) {
    throw MethodError("Não há mais números de sequência disponíveis para " + what + ".");
  }
  char buffer[32];
  // The asterisk takes the field width from the argument: 13 with width 4 is written "0013".
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, highest + 1);
  return buffer;
}

}  // namespace

// Fetches all taxes, so there are no parameters to bind.
PacketFetch impostoFetch() {
  static const std::string sql = impostoSelect("ORDER BY I.CDIMPOSTO");
  return {sql, {}, impostoLayout()};
}

// Selects the taxes whose CDIMPOSAPUR is the given tax, that is its members and not the tax
// itself. The value is compared with a referring column and goes through referenceParam, as in the
// member check of SetImposApur.
PacketFetch imposApurFetch(const std::string& tax) {
  static const std::string sql =
      "SELECT CDIMPOSAPUR, CDIMPOSTO, NMIMPOSTO FROM IMPOSTO"
      " WHERE CDIMPOSAPUR = :P_CDIMPOSTO ORDER BY CDIMPOSTO";
  return {
      sql,
      {{"P_CDIMPOSTO", referenceParam(Variant(tax))}},
      imposApurLayout()};
}

// There is no WHERE clause: the packet has as many rows as PARAMGERAL.
PacketFetch paramGeralFetch() {
  static const std::string sql = "SELECT CDPICTCFOP FROM PARAMGERAL";
  return {sql, {}, paramGeralLayout()};
}

// Only rows of one IDTIPOBCALC are returned; procEncargoFetch reads those of kind 'E'.
PacketFetch baseCalcFetch(const std::string& tax, const std::string& kind) {
  static const std::string sql = baseCalcSelect(
      "WHERE B.CDIMPOSTO = :P_CDIMPOSTO AND B.IDTIPOBCALC = :P_IDTIPOBCALC ORDER BY B.NRSEQUBCALC");
  return {
      sql,
      {{"P_CDIMPOSTO", tax}, {"P_IDTIPOBCALC", kind}},
      baseCalcLayout()};
}

// All three arguments are strings, so swapping two of them compiles; each is tied to its column by
// parameter name, not by position.
PacketFetch baseCalTpOpFetch(const std::string& operationType, const std::string& direction,
                             const std::string& tax) {
  static const std::string sql =
      "SELECT B.IDENTRSAIDOP, B.CDTIPOOPER, B.CDIMPOSTO, B.NRSEQBCALTPOP, B.CDIMPOBCALC,"
      " X.NMIMPOSTO, B.CDCFOPIMPOTPOP, B.CDCSTIMPOTPOP, B.CDFISCIMPOTPOP, B.IDTRATIMPOBCTPOP,"
      " B.IDIMPOXMLBCTP, B.CDEMPRESABCTP"
      " FROM BASECALCTPOPER B"
      " LEFT JOIN IMPOSTO X ON X.CDIMPOSTO = B.CDIMPOBCALC"
      " WHERE B.CDTIPOOPER = :P_CDTIPOOPER AND B.IDENTRSAIDOP = :P_IDENTRSAIDOP"
      " AND B.CDIMPOSTO = :P_CDIMPOSTO"
      " ORDER BY B.NRSEQBCALTPOP";
  return {
      sql,
      {{"P_CDTIPOOPER", operationType}, {"P_IDENTRSAIDOP", direction}, {"P_CDIMPOSTO", tax}},
      baseCalcTpOpLayout()};
}

// No ORDER BY is given, as the tax and person type together are meant to pick a single row.
PacketFetch pessoaFetch(const std::string& tax, const std::string& personType) {
  static const std::string sql =
      pessoaSelect("WHERE P.CDIMPOSTO = :P_CDIMPOSTO AND P.IDTPIJURIMPO = :P_IDTPIJURIMPO");
  return {
      sql,
      {{"P_CDIMPOSTO", tax}, {"P_IDTPIJURIMPO", personType}},
      pessoaLayout()};
}

// CDEMPRESA is taken from EMPRESA and not from IMPOSEMPRE, so it is filled even for a tax without
// a stored row.
PacketFetch imposEmpreFetch(const std::string& company) {
  // Every tax, paired with the company (none when the company is unknown), with its marks
  // where the company has a row for the tax.
  static const std::string sql =
      "SELECT I.CDIMPOSTO, E.CDEMPRESA, M.IDCONIMPENT, I.NMIMPOSTO, M.IDUTILREGESP,"
      " M.VRALIQREGESP"
      " FROM IMPOSTO I"
      " JOIN EMPRESA E ON E.CDEMPRESA = :P_CDEMPRESA"
      " LEFT JOIN IMPOSEMPRE M ON M.CDIMPOSTO = I.CDIMPOSTO AND M.CDEMPRESA = E.CDEMPRESA"
      " ORDER BY I.CDIMPOSTO";
  return {
      sql,
      {{"P_CDEMPRESA", company}},
      imposEmpreLayout()};
}

PacketFetch tipoAjusteFetch(const std::string& code, const std::string& mode,
                            const std::string& kind) {
  // Checked before the layout is chosen, because the test for "R" below would treat anything else
  // as "P".
  if (kind != "R" && kind != "P") {
    throw MethodError("O tipo de ajuste deve ser \"R\" (a receber) ou \"P\" (a pagar).");
  }
  const PacketLayout& layout = tipoAjusteLayout(kind == "R");
  if (mode == "T") {
    static const std::string sql =
        "SELECT CDAJUSTE, DSAJUSTE FROM TIPOAJUSTECT WHERE IDRECPAG = :P_IDRECPAG"
        " ORDER BY CDAJUSTE";
    return {
        sql,
        {{"P_IDRECPAG", kind}},
        layout};
  }
  // Reached for every mode but "T", an empty one included; a code that does not exist gives an
  // empty packet.
  static const std::string sql =
      "SELECT CDAJUSTE, DSAJUSTE FROM TIPOAJUSTECT WHERE IDRECPAG = :P_IDRECPAG"
      " AND CDAJUSTE = :P_CDAJUSTE ORDER BY CDAJUSTE";
  return {
      sql,
      {{"P_IDRECPAG", kind}, {"P_CDAJUSTE", code}},
      layout};
}

// Tells whether the charge is among the tax's bases of kind 'E': an empty packet means it is not.
PacketFetch procEncargoFetch(const std::string& tax, const std::string& charge) {
  static const std::string sql =
      "SELECT CDENCARGO FROM BASECALC WHERE CDIMPOSTO = :P_CDIMPOSTO"
      " AND IDTIPOBCALC = 'E' AND CDENCARGO = :P_CDENCARGO ORDER BY NRSEQUBCALC";
  return {
      sql,
      {{"P_CDIMPOSTO", tax}, {"P_CDENCARGO", charge}},
      procEncargoLayout()};
}

// Reads all calculation bases of the tax and compares them here through sameCode. The result holds
// the rows with the same condition, so an empty packet means no duplicate.
DataPacket getVerifOutrosImpo(sql::Connection& db, const BaseCalcCondition& row) {
  const sql::ResultSet rows = db.query(
      "SELECT CDIMPOSTO, CDCFOPIMPO, CDCSTIMPO, CDFISCIMPO, NRSEQUBCALC, CDIMPOBCALC, CDEMPRESABC"
      " FROM BASECALC WHERE CDIMPOSTO = :P_CDIMPOSTO ORDER BY NRSEQUBCALC",
      {{"P_CDIMPOSTO", row.tax}});
  DataPacket packet;
  packet.fields = verifOutrosImpoLayout().fields;
  for (const Row& r : rows.rows) {
    // The row being checked may already be stored; without this skip it would be reported as its
    // own duplicate.
    if (sameCode(r[4], row.sequence)) continue;
    // The indexes follow the SELECT list above, so a column inserted there shifts every comparison
    // and the row built below.
    if (sameCode(r[5], row.otherTax) && sameCode(r[1], row.cfop) && sameCode(r[2], row.cst) &&
        sameCode(r[3], row.fiscalCode) && sameCode(r[6], row.company)) {
      packet.rows.push_back({r[0], r[1], r[2], r[3]});
      refuseUncleanText(verifOutrosImpoLayout(), packet.rows.back());
    }
  }
  return packet;
}

// Works like getVerifOutrosImpo, within one tax, direction and operation type. Each duplicate adds
// a row that carries only IDENTRSAIDOP. BaseCalcTpOpCondition orders its members differently from
// BaseCalcCondition, which matters when either is filled by position.
DataPacket getVerifImpTpOp(sql::Connection& db, const BaseCalcTpOpCondition& row) {
  const sql::ResultSet rows = db.query(
      "SELECT IDENTRSAIDOP, NRSEQBCALTPOP, CDIMPOBCALC, CDCFOPIMPOTPOP, CDCSTIMPOTPOP,"
      " CDFISCIMPOTPOP, CDEMPRESABCTP FROM BASECALCTPOPER"
      " WHERE CDIMPOSTO = :P_CDIMPOSTO AND IDENTRSAIDOP = :P_IDENTRSAIDOP"
      " AND CDTIPOOPER = :P_CDTIPOOPER ORDER BY NRSEQBCALTPOP",
      {{"P_CDIMPOSTO", row.tax}, {"P_IDENTRSAIDOP", row.direction},
       {"P_CDTIPOOPER", row.operationType}});
  DataPacket packet;
  packet.fields = verifImpTpOpLayout().fields;
  for (const Row& r : rows.rows) {
    if (sameCode(r[1], row.sequence)) continue;
    if (sameCode(r[2], row.otherTax) && sameCode(r[3], row.cfop) && sameCode(r[4], row.cst) &&
        sameCode(r[5], row.fiscalCode) && sameCode(r[6], row.company)) {
      packet.rows.push_back({r[0]});
      refuseUncleanText(verifImpTpOpLayout(), packet.rows.back());
    }
  }
  return packet;
}

// Returns only the tax's rules marked with IDUTRANGEMB 'S', so a tax without such rules gives an
// empty packet.
PacketFetch validaRangeFetch(const std::string& tax) {
  static const std::string sql =
      "SELECT CDREGRAFISC FROM REGRAFISCAL WHERE CDIMPOSTO = :P_CDIMPOSTO"
      " AND IDUTRANGEMB = 'S' ORDER BY CDREGRAFISC";
  return {
      sql,
      {{"P_CDIMPOSTO", tax}},
      validaRangeLayout()};
}

// All kinds of base of a tax share one numbering, up to 9999. The number is read and not reserved:
// a second call before an insert returns the same one.
std::string prxBaseCalc(sql::Connection& db, const std::string& tax) {
  const sql::ResultSet rows =
      db.query("SELECT NRSEQUBCALC FROM BASECALC WHERE CDIMPOSTO = :P_CDIMPOSTO",
               {{"P_CDIMPOSTO", tax}});
  return nextNumber(rows, 4, "a base de cálculo do imposto " + tax);
}

std::string getProxCdBaCalTpOp(sql::Connection& db, const std::string& key) {
  // The length must be exact for the fixed cuts below: "S0101" splits into direction "S",
  // operation type "01" and tax "01".
  if (key.size() != 5) {
    throw MethodError("A chave da base de cálculo por tipo de operação deve ter 5 caracteres "
                      "(entrada/saída, tipo de operação e imposto); recebida: \"" + key + "\".");
  }
  const sql::ResultSet rows = db.query(
      "SELECT NRSEQBCALTPOP FROM BASECALCTPOPER WHERE IDENTRSAIDOP = :P_IDENTRSAIDOP"
      " AND CDTIPOOPER = :P_CDTIPOOPER AND CDIMPOSTO = :P_CDIMPOSTO",
      {{"P_IDENTRSAIDOP", key.substr(0, 1)}, {"P_CDTIPOOPER", key.substr(1, 2)},
       {"P_CDIMPOSTO", key.substr(3, 2)}});
  // Two digits, so the last number that can be given for a key is 99.
  return nextNumber(rows, 2, "a base de cálculo por tipo de operação " + key);
}

}  // namespace ger::server
