/*
 * Describes each packet as data: its fields in order with type and size, the joined-in names, the
 * table and the fields that identify a row. The packet queries pair column i of a SELECT with
 * field i of the layout, so a layout and its SELECT have to change together. Each layout is a
 * function-local static, built on the first call, even when several session threads ask at once,
 * and then shared read-only by reference for the life of the process.
 */
#include "server/packet_fields.h"

#include "base/sysutils.h"

namespace ger::server {

namespace {

// Only text fields carry a size; f and d pass 0.
FieldDef s(const char* name, int size) { return {name, FieldType::String, size}; }
FieldDef f(const char* name) { return {name, FieldType::Float, 0}; }
FieldDef d(const char* name) { return {name, FieldType::DateTime, 0}; }

// The braces fill PacketLayout by position: fields, display names, table, key fields. A new field
// needs its column at the same place in the SELECT. The query code checks only the number of
// columns, so swapping two texts such as CONTADESPESA and CONTAPASSIVA would go unnoticed and show
// each under the other's name. A joined-in name belongs in both lists; NMIMPOSTO is in the first
// alone because here it is the tax's own stored name. The group copy in SetImposto finds its
// settings by these field names.
PacketLayout makeImposto() {
  return {{s("CDIMPOSTO", 2),        s("CDFORNECED", 21),      s("IDTPIJURFORN", 1),
           s("NRINSJURFORN", 20),    s("NMIMPOSTO", 30),       s("CDOFICIMPO", 10),
           s("SGIMPOSTO", 10),       s("IDCONSISTENT", 1),     s("IDTIPCONTAB", 1),
           s("IDPRODNOTA", 1),       s("IDGERCNTPAGIMP", 1),   s("IDUTMUNIORIG", 1),
           s("IDUTUFORIG", 1),       s("IDUTUFDEST", 1),       s("IDTRATIMPO", 1),
           s("CDLUCROPRESUMI", 2),   s("NMLUCROPRESUMI", 50),  s("IDUTALIQTPOPER", 1),
           s("NMBENEFICIARIO", 40),  s("IDUTFAIXVLR", 1),      s("IDUTPARCDED", 1),
           s("IDUTREDUBC", 1),       s("CDCCTBLDESP", 20),     s("CDCCTBLPASS", 20),
           s("IDORGARRECAD", 1),     s("CDCCTBLATIV", 20),     s("CONTADESPESA", 40),
           s("CONTAPASSIVA", 40),    s("CONTAATIVA", 40),      s("CDCCTBLDADM", 20),
           s("CONTATRIBUTARIA", 40), s("IDDESCRFONTE", 1),     s("DSAJUCTREC", 40),
           s("IDPREIMPENTR", 1),     s("CDIMPOSTRIB", 2),      s("CDTPCTPAGAR", 6),
           s("DSTPCTPAGAR", 40),     s("NMIMPOSTRIB", 30),     s("IDFORMAPUR", 1),
           s("IDTPIMPOSFIS", 1),     s("IDVRIMPSTRIB", 1),     s("IDUTVRMENSBC", 1),
           f("VRMINBASECAL"),        s("IDGRUPFISSRV", 1),     s("IDACRPRODENTRNF", 20),
           s("CDIMPCARGATRIB", 2),   s("NMIMPCARGATRIB", 50),  s("CDAJUCTPAG", 4),
           s("DSAJUCTPAG", 40),      s("IDUTVLRQTDEIMPO", 1),  s("NMTPBAIXAPAG", 50),
           s("CDTPBAIXAPAG", 2),     f("VRALIQPRES"),          f("VRPERCADICIR"),
           f("VRALIQIMPLCPR"),       f("VRLIMADICLCPR"),       s("CDTIPOPERFATU", 500),
           s("IDUTFORMPADIMP", 1),   s("IDIMPVALIDASPED", 1),  s("ID1UTREDUBC", 1),
           s("IDATUCCTBITIMP", 1),   s("CDTRIBISSQN", 1),      s("CDIMPOSTONFE", 2),
           s("SGIMPOSTONFE", 10),    s("IDDESONERAIMPO", 1),   s("CDAJUCTREC", 4),
           s("IDCONTAIMPADIC", 1),   s("IDMODBCNFE", 1),       s("IDMODBCSTNFE", 1),
           s("IDIMPORECUP", 1),      s("IDUTVRPAUTA", 1),      s("IDUTILPVRIMPBC", 1),
           s("IDAPUIMPGERESN", 1),   s("IDUTRANGEMB", 1),      s("IDCONSPARFISIP", 1),
           s("IDCONSVRIMPAG", 1),    s("CDIMPOSREGNORMA", 2),  s("NMIMPOSREGNORMA", 30),
           f("NRDIAVENCGUIA"),       f("VRMAXIMP"),            s("IDCONTAPAGGUIA", 1),
           s("IDCALCBCMENSDIA", 1),  s("IDNFFORAPERAPU", 1),   f("VRMINIMP"),
           d("DTINIREFSEMPER"),      s("CDIMPOBASERET", 2),    s("IDPERALIQDIFXML", 1),
           s("DSESTCALCDIFAL", 500), s("DSESTDIFALDENT", 500), s("IDGERVRDADOSADIC", 1),
           s("DSVRDADOSADICTPOP", 500), s("IDCALCSEPARADO", 1), s("IDTPINFODADOSADIC", 1),
           s("DSBASELEGALDADOSADIC", 200)},
          {"NMLUCROPRESUMI", "NMBENEFICIARIO", "CONTADESPESA", "CONTAPASSIVA", "CONTAATIVA",
           "CONTATRIBUTARIA", "DSAJUCTREC", "DSTPCTPAGAR", "NMIMPOSTRIB", "NMIMPCARGATRIB",
           "DSAJUCTPAG", "NMTPBAIXAPAG", "SGIMPOSTONFE", "NMIMPOSREGNORMA"},
          "IMPOSTO",
          {"CDIMPOSTO"}};
}

}  // namespace

// Compares with SameText, so letter case does not matter here. The key fields are looked up with
// an exact comparison instead and must be spelled just as in the field list.
bool PacketLayout::isDisplayName(const std::string& field) const {
  for (const std::string& name : displayNames) {
    if (SameText(name, field)) return true;
  }
  return false;
}

const PacketLayout& impostoLayout() {
  static const PacketLayout layout = makeImposto();
  return layout;
}

// NMIMPOSTO is a column of IMPOSTO itself, yet it is listed as a display name, so a save through
// this layout leaves the tax's name alone.
const PacketLayout& imposApurLayout() {
  static const PacketLayout layout{
      {s("CDIMPOSAPUR", 2), s("CDIMPOSTO", 2), s("NMIMPOSTO", 30)}, {"NMIMPOSTO"}, "IMPOSTO",
      {"CDIMPOSTO"}};
  return layout;
}

// Without key fields, a message about a bad value can name only the field and the table, not the
// row.
const PacketLayout& paramGeralLayout() {
  static const PacketLayout layout{{s("CDPICTCFOP", 20)}, {}, "PARAMGERAL", {}};
  return layout;
}

// One tax can have several rows, told apart by NRSEQUBCALC; a message names such a row as BASECALC
// (CDIMPOSTO "01", NRSEQUBCALC "0002"). The row belongs to CDIMPOSTO and refers to CDIMPOBCALC:
// deleting the first tax deletes the row, while deleting the second is refused as long as another
// tax's row refers to it.
const PacketLayout& baseCalcLayout() {
  static const PacketLayout layout{
      {s("CDENCARGO", 2), s("NMENCARGO", 20), s("CDIMPOBCALC", 2), s("NMIMPOSBCAL", 30),
       s("CDCFOPIMPO", 3), s("CDCSTIMPO", 2), s("CDFISCIMPO", 1), s("CDIMPOSTO", 2),
       s("NMIMPOSTO", 30), s("IDTIPOBCALC", 1), s("NRSEQUBCALC", 4), s("IDTRATIMPOBC", 1),
       s("IDIMPOXMLBC", 1), s("CDEMPRESABC", 2)},
      {"NMENCARGO", "NMIMPOSBCAL", "NMIMPOSTO"},
      "BASECALC",
      {"CDIMPOSTO", "NRSEQUBCALC"}};
  return layout;
}

// It takes all four key fields to name a row, since NRSEQBCALTPOP only separates rows that agree
// in the other three.
const PacketLayout& baseCalcTpOpLayout() {
  static const PacketLayout layout{
      {s("IDENTRSAIDOP", 1), s("CDTIPOOPER", 2), s("CDIMPOSTO", 2), s("NRSEQBCALTPOP", 2),
       s("CDIMPOBCALC", 2), s("NMIMPOSTO", 30), s("CDCFOPIMPOTPOP", 3), s("CDCSTIMPOTPOP", 2),
       s("CDFISCIMPOTPOP", 1), s("IDTRATIMPOBCTPOP", 1), s("IDIMPOXMLBCTP", 1),
       s("CDEMPRESABCTP", 2)},
      {"NMIMPOSTO"},
      "BASECALCTPOPER",
      {"IDENTRSAIDOP", "CDTIPOOPER", "CDIMPOSTO", "NRSEQBCALTPOP"}};
  return layout;
}

// A row is named by tax and IDTPIJURIMPO together. The account codes of size 20 are stored; the
// four account names of size 40 are display names, which a save ignores.
const PacketLayout& pessoaLayout() {
  static const PacketLayout layout{
      {s("CDIMPOSTO", 2), s("IDTPIJURIMPO", 1), s("CDCCTBATIVIF", 20), s("CDCCTBDADMIF", 20),
       s("CDCCTBPASSIF", 20), s("CDCCTBDESPIF", 20), s("CONTADESPESA", 40),
       s("CONTAPASSIVA", 40), s("CONTAATIVA", 40), s("CONTATRIBUTARIA", 40)},
      {"CONTADESPESA", "CONTAPASSIVA", "CONTAATIVA", "CONTATRIBUTARIA"},
      "CCTBIMPFORN",
      {"CDIMPOSTO", "IDTPIJURIMPO"}};
  return layout;
}

const PacketLayout& imposEmpreLayout() {
  static const PacketLayout layout{
      {s("CDIMPOSTO", 2), s("CDEMPRESA", 2), s("IDCONIMPENT", 1), s("NMIMPOSTO", 30),
       s("IDUTILREGESP", 1), f("VRALIQREGESP")},
      {"NMIMPOSTO"},
      "IMPOSEMPRE",
      {"CDIMPOSTO", "CDEMPRESA"}};
  return layout;
}

const PacketLayout& procEncargoLayout() {
  static const PacketLayout layout{{s("CDENCARGO", 2)}, {}, "BASECALC", {}};
  return layout;
}

// CDCFOPIMPO has size 11 here but 3 in baseCalcLayout: a size belongs to the packet, not to the
// table's column. NRSEQUBCALC is not among the fields, so the key names the tax but not the single
// row.
const PacketLayout& verifOutrosImpoLayout() {
  static const PacketLayout layout{
      {s("CDIMPOSTO", 2), s("CDCFOPIMPO", 11), s("CDCSTIMPO", 2), s("CDFISCIMPO", 1)}, {},
      "BASECALC", {"CDIMPOSTO"}};
  return layout;
}

const PacketLayout& verifImpTpOpLayout() {
  static const PacketLayout layout{{s("IDENTRSAIDOP", 1)}, {}, "BASECALCTPOPER", {}};
  return layout;
}

const PacketLayout& validaRangeLayout() {
  static const PacketLayout layout{{s("CDREGRAFISC", 10)}, {}, "REGRAFISCAL", {"CDREGRAFISC"}};
  return layout;
}

// Both kinds come from one table but under different field names, hence two layouts. The first
// call builds both, whichever is asked for.
const PacketLayout& tipoAjusteLayout(bool receivable) {
  static const PacketLayout rec{
      {s("CDAJUCTREC", 4), s("DSAJUCTREC", 40)}, {}, "TIPOAJUSTECT", {"CDAJUCTREC"}};
  static const PacketLayout pag{
      {s("CDAJUCTPAG", 4), s("DSAJUCTPAG", 40)}, {}, "TIPOAJUSTECT", {"CDAJUCTPAG"}};
  return receivable ? rec : pag;
}

}  // namespace ger::server
