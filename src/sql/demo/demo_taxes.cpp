// The demonstration taxes and the chart of accounts they post to.

#include <cstdio>
#include <set>

#include "base/date_time.h"
#include "sql/demo/demo_rows.h"

namespace ger::sql::demo {

namespace {

// Option flags of the tax record: "N" unless a tax says otherwise.
const char* const kFlags[] = {
    "IDCONSISTENT",   "IDGERCNTPAGIMP",  "IDUTUFORIG",      "IDUTUFDEST",      "IDUTALIQTPOPER",
    "IDUTFAIXVLR",    "IDUTPARCDED",     "IDUTREDUBC",      "IDPREIMPENTR",    "IDVRIMPSTRIB",
    "IDUTVRMENSBC",   "IDGRUPFISSRV",    "IDACRPRODENTRNF", "IDUTVLRQTDEIMPO", "IDUTFORMPADIMP",
    "IDIMPVALIDASPED", "ID1UTREDUBC",    "IDATUCCTBITIMP",  "IDDESONERAIMPO",  "IDCONTAIMPADIC",
    "IDIMPORECUP",    "IDUTVRPAUTA",     "IDUTILPVRIMPBC",  "IDAPUIMPGERESN",  "IDUTRANGEMB",
    "IDCONSPARFISIP", "IDPERALIQDIFXML", "IDGERVRDADOSADIC", "IDCALCSEPARADO",
};

// Amounts of the tax record: zero unless a tax says otherwise.
const char* const kAmounts[] = {"VRMINBASECAL", "VRALIQPRES",    "VRPERCADICIR", "VRALIQIMPLCPR",
                                "VRLIMADICLCPR", "NRDIAVENCGUIA", "VRMAXIMP",     "VRMINIMP"};

// The four default accounts of a tax: column, first digits of its account code, and the words
// after the tax's acronym in the account's name.
struct AccountKind {
  // Key in the tax record, read back by accounts() to find which accounts the tax uses.
  const char* column;
  // Five digits, the length of level 4, so that a 0 and a two-digit tax code complete the eight
  // digits of level 5.
  const char* prefix;
  // Starts with a space because it is appended directly to the acronym.
  const char* suffix;
};
// Each prefix has to stand as an account of its own in the fixed list of accounts(), or the
// generated accounts would lack the level above them.
const AccountKind kAtivo{"CDCCTBLATIV", "11301", " a Recuperar"};
const AccountKind kPassivo{"CDCCTBLPASS", "21301", " a Recolher"};
const AccountKind kDespesa{"CDCCTBLDESP", "31201", " sobre Vendas"};
const AccountKind kTributaria{"CDCCTBLDADM", "41301", " - Despesa Tributária"};
// accounts() creates accounts only for the kinds listed here; a kind passed to setAccounts but
// missing here would leave taxes pointing to accounts that do not exist. The order is also that of
// the new accounts within one tax.
const AccountKind* const kAccountKinds[] = {&kAtivo, &kPassivo, &kDespesa, &kTributaria};

// Beneficiaries (suppliers of FORNECEDOR) of the taxes that generate a payable, with the
// payable type (TIPOCTPAGAR) of their guides.
struct Agency {
  // Must be a code of kSuppliers with person type J, since setGuide writes J for every agency.
  const char* supplier;
  const char* payableType;
};
const Agency kReceitaFederal{kSupplierReceitaFederal, "000001"};
// The two state agencies share payable type 000002, the one for state taxes.
const Agency kSefazSP{kSupplierSefazSP, "000002"};
const Agency kSefazMG{kSupplierSefazMG, "000002"};
const Agency kPrefeitura{kSupplierPrefeitura, "000003"};
const Agency kInss{kSupplierInss, "000004"};

// Gives every tax the same defaults, which the code after the call overrides where the tax
// differs. A column set neither here nor later is absent from the row and is stored as null, so a
// flag that must read N has to be listed in kFlags.
DemoRow baseTax(const char* code, const char* acronym, const char* name, const char* agency,
                const char* treatment) {
  DemoRow row;
  row["CDIMPOSTO"] = code;
  row["SGIMPOSTO"] = acronym;
  row["NMIMPOSTO"] = name;
  row["IDORGARRECAD"] = agency;
  row["IDTRATIMPO"] = treatment;
  for (const char* flag : kFlags) row[flag] = "N";
  for (const char* amount : kAmounts) row[amount] = 0.0;
  row["IDTIPCONTAB"] = "D";
  row["IDPRODNOTA"] = "P";
  row["IDUTMUNIORIG"] = "N";
  row["IDFORMAPUR"] = "C";
  row["IDCONSVRIMPAG"] = "T";
  row["IDCALCBCMENSDIA"] = "M";
  row["IDNFFORAPERAPU"] = "I";
  row["IDMODBCNFE"] = "9";
  row["IDMODBCSTNFE"] = "9";
  return row;
}

// Gives the tax the accounts of the listed kinds; the code ends in the tax's own code.
void setAccounts(DemoRow& tax, std::initializer_list<const AccountKind*> kinds) {
  // Reads the code that baseTax stored, so the record must come from baseTax first.
  const std::string code = tax["CDIMPOSTO"].string();
  // Tax 07 with kAtivo gets 11301, 0 and 07, that is 11301007. A tax code longer than two digits
  // would miss the eight-digit length that accounts() maps to the last level. Kinds that are not
  // listed leave their column unset.
  for (const AccountKind* kind : kinds) tax[kind->column] = std::string(kind->prefix) + "0" + code;
}

// The tax generates a payable for the agency, due on that day of the month.
void setGuide(DemoRow& tax, const Agency& agency, int dueDay, const char* kind = "R") {
  // Replaces the N of baseTax. withoutForecast puts the N back, so it has to be called after this
  // function.
  tax["IDGERCNTPAGIMP"] = "S";
  tax["CDFORNECED"] = agency.supplier;
  tax["IDTPIJURFORN"] = "J";
  tax["NRINSJURFORN"] = supplierDocument(agency.supplier);
  tax["CDTPCTPAGAR"] = agency.payableType;
  // Code 03 of TIPOBAIXAPAG, the payment by bank guide.
  tax["CDTPBAIXAPAG"] = "03";
  // Converted to double to match the 0.0 that baseTax put into the same column.
  tax["NRDIAVENCGUIA"] = static_cast<double>(dueDay);
  tax["IDCONTAPAGGUIA"] = kind;
}

// A forecast payable needs the tax related to its invoice tax: a tax without one pays its
// guide without it.
void withoutForecast(DemoRow& tax) { tax["IDGERCNTPAGIMP"] = "N"; }

}  // namespace

// Each tax is built in the same order: baseTax, its accounts, its guide if it has one, then its
// own columns, so that later settings win over the defaults. Other tables refer to a tax by the
// code given to baseTax, and a tax may also quote one that is built further down. The records come
// back in code order.
std::vector<DemoRow> taxes() {
  std::vector<DemoRow> all;

  DemoRow icms = baseTax("01", "ICMS", "ICMS Próprio", "E", "V");
  setAccounts(icms, {&kAtivo, &kPassivo, &kDespesa});
  setGuide(icms, kSefazSP, 10);
  icms["CDOFICIMPO"] = "046-2";
  icms["IDCONSISTENT"] = "S";
  icms["IDPREIMPENTR"] = "S";
  icms["IDIMPORECUP"] = "S";
  icms["IDUTUFORIG"] = "S";
  icms["IDUTUFDEST"] = "S";
  icms["IDUTALIQTPOPER"] = "S";
  icms["IDUTREDUBC"] = "S";
  icms["IDUTRANGEMB"] = "S";
  icms["IDIMPVALIDASPED"] = "S";
  icms["IDCONSPARFISIP"] = "S";
  icms["IDMODBCNFE"] = "3";
  // Tax 02, ICMS ST, is built next and names this tax in turn through CDIMPOSREGNORMA, so a change
  // of either code touches both records.
  icms["CDIMPOSTRIB"] = "02";
  icms["IDVRIMPSTRIB"] = "S";
  // The values of this column are codes of IMPOSTONFE, where 00 is ICMS.
  icms["CDIMPOSTONFE"] = "00";
  icms["DSESTCALCDIFAL"] = "N";
  icms["DSESTDIFALDENT"] = "N";
  icms["IDNFFORAPERAPU"] = "N";
  icms["IDTIPCONTAB"] = "M";
  all.push_back(icms);

  DemoRow icmsSt = baseTax("02", "ICMS ST", "ICMS Substituição Tributária", "E", "A");
  setAccounts(icmsSt, {&kPassivo});
  setGuide(icmsSt, kSefazSP, 9);
  icmsSt["CDOFICIMPO"] = "063-1";
  icmsSt["IDCONSISTENT"] = "S";
  icmsSt["IDUTVRPAUTA"] = "S";
  icmsSt["IDMODBCNFE"] = "3";
  icmsSt["IDMODBCSTNFE"] = "4";
  icmsSt["CDIMPOSREGNORMA"] = "01";
  icmsSt["CDIMPCARGATRIB"] = "01";
  icmsSt["CDIMPOSTONFE"] = "10";
  all.push_back(icmsSt);

  DemoRow ipi = baseTax("03", "IPI", "Imposto sobre Prod. Industr.", "F", "A");
  setAccounts(ipi, {&kAtivo, &kPassivo, &kDespesa});
  setGuide(ipi, kReceitaFederal, 25);
  ipi["CDOFICIMPO"] = "5123";
  ipi["IDIMPORECUP"] = "S";
  ipi["IDPREIMPENTR"] = "S";
  ipi["IDUTRANGEMB"] = "S";
  ipi["IDUTVLRQTDEIMPO"] = "N";
  ipi["CDIMPOSTONFE"] = "20";
  ipi["IDPRODNOTA"] = "P";
  all.push_back(ipi);

  DemoRow pis = baseTax("04", "PIS", "Programa de Integração Social", "F", "V");
  setAccounts(pis, {&kAtivo, &kPassivo, &kDespesa});
  setGuide(pis, kReceitaFederal, 25);
  pis["CDOFICIMPO"] = "8109";
  pis["IDIMPORECUP"] = "S";
  // Tax 14, PIS ST, points back here with CDIMPOSREGNORMA and CDIMPOSAPUR. COFINS and tax 15 are
  // tied in the same way.
  pis["CDIMPOSTRIB"] = "14";
  pis["CDIMPOSTONFE"] = "30";
  pis["IDPRODNOTA"] = "C";
  pis["IDGERVRDADOSADIC"] = "S";
  pis["DSVRDADOSADICTPOP"] = "T";
  pis["IDTPINFODADOSADIC"] = "V";
  all.push_back(pis);

  DemoRow cofins = baseTax("05", "COFINS", "Contrib. Financ. Seguridade", "F", "V");
  setAccounts(cofins, {&kAtivo, &kPassivo, &kDespesa});
  setGuide(cofins, kReceitaFederal, 25);
  cofins["CDOFICIMPO"] = "2172";
  cofins["IDIMPORECUP"] = "S";
  cofins["CDIMPOSTRIB"] = "15";
  cofins["CDIMPOSTONFE"] = "40";
  cofins["IDPRODNOTA"] = "C";
  cofins["IDGERVRDADOSADIC"] = "S";
  // Several codes share one text column, separated by commas without spaces.
  cofins["DSVRDADOSADICTPOP"] = "01,02";
  cofins["IDTPINFODADOSADIC"] = "B";
  cofins["DSBASELEGALDADOSADIC"] = "Lei nº 10.833, de 29 de dezembro de 2003.";
  all.push_back(cofins);

  DemoRow iss = baseTax("06", "ISSQN", "Imposto sobre Serviços", "M", "V");
  setAccounts(iss, {&kPassivo, &kDespesa});
  setGuide(iss, kPrefeitura, 15);
  iss["CDOFICIMPO"] = "1406";
  iss["IDUTMUNIORIG"] = "O";
  iss["IDGRUPFISSRV"] = "S";
  iss["CDTRIBISSQN"] = "N";
  iss["IDPRODNOTA"] = "C";
  iss["CDIMPOSTONFE"] = "50";
  iss["VRMINIMP"] = 10.0;
  all.push_back(iss);

  DemoRow irrf = baseTax("07", "IRRF", "Imposto de Renda Retido Fonte", "F", "R");
  setAccounts(irrf, {&kAtivo, &kPassivo});
  setGuide(irrf, kReceitaFederal, 20);
  // Undoes only the S that setGuide has just written; the agency, the payable type and due day 20
  // stay in the record. IRRF sets no CDIMPOSTONFE, the relation that a forecast payable needs.
  withoutForecast(irrf);
  irrf["CDOFICIMPO"] = "1708";
  irrf["IDIMPORECUP"] = "S";
  irrf["IDDESCRFONTE"] = "P";
  // Adjustment 0001 on the payable side, IDRECPAG P, is the IRRF retention; the R side has a
  // different 0001.
  irrf["CDAJUCTPAG"] = "0001";
  irrf["IDFORMAPUR"] = "P";
  irrf["IDCONSVRIMPAG"] = "P";
  irrf["IDUTFAIXVLR"] = "S";
  irrf["IDUTPARCDED"] = "S";
  irrf["VRMINIMP"] = 10.0;
  irrf["IDPRODNOTA"] = "C";
  all.push_back(irrf);

  DemoRow csll = baseTax("08", "CSLL", "Contrib. Social s/ Lucro Líq.", "F", "R");
  setAccounts(csll, {&kAtivo, &kPassivo, &kTributaria});
  setGuide(csll, kReceitaFederal, 20);
  withoutForecast(csll);
  csll["CDOFICIMPO"] = "5952";
  csll["IDIMPORECUP"] = "S";
  csll["IDDESCRFONTE"] = "A";
  // The receivable column, so 0002 is the row under R, the CSLL retention. The INSS tax puts the
  // same code into CDAJUCTPAG, where it is the row under P.
  csll["CDAJUCTREC"] = "0002";
  // Tax 16, IRPJ, the last one built.
  csll["CDLUCROPRESUMI"] = "16";
  csll["VRALIQPRES"] = 12.0;
  csll["VRALIQIMPLCPR"] = 9.0;
  csll["IDFORMAPUR"] = "P";
  csll["IDPRODNOTA"] = "C";
  all.push_back(csll);

  DemoRow inssTax = baseTax("09", "INSS", "INSS Retido sobre Serviços", "F", "R");
  setAccounts(inssTax, {&kAtivo, &kPassivo, &kTributaria});
  setGuide(inssTax, kInss, 20);
  withoutForecast(inssTax);
  inssTax["CDOFICIMPO"] = "2631";
  inssTax["IDIMPORECUP"] = "S";
  inssTax["IDDESCRFONTE"] = "P";
  inssTax["CDAJUCTPAG"] = "0002";
  inssTax["IDGRUPFISSRV"] = "S";
  // A maximum tax value is kept only with "Considera Valor para Base de Cálculo".
  inssTax["IDUTVRMENSBC"] = "S";
  inssTax["VRMAXIMP"] = 908.85;
  inssTax["IDPRODNOTA"] = "C";
  all.push_back(inssTax);

  DemoRow difal = baseTax("10", "DIFAL", "Diferencial de Alíquota ICMS", "E", "V");
  setAccounts(difal, {&kPassivo, &kDespesa, &kTributaria});
  setGuide(difal, kSefazMG, 9);
  difal["CDOFICIMPO"] = "100102";
  difal["IDDESCRFONTE"] = "N";
  difal["CDIMPOBASERET"] = "01";
  difal["IDUTILPVRIMPBC"] = "S";
  difal["IDCALCSEPARADO"] = "S";
  difal["IDUTUFORIG"] = "S";
  difal["IDUTUFDEST"] = "S";
  difal["CDIMPOSTONFE"] = "80";
  difal["DSESTCALCDIFAL"] = "T";
  // Codes from states(), again joined by commas in one text.
  difal["DSESTDIFALDENT"] = "MG,RJ,BA";
  all.push_back(difal);

  DemoRow fcp = baseTax("11", "FCP", "Fundo de Combate à Pobreza", "E", "V");
  setAccounts(fcp, {&kPassivo, &kDespesa});
  // No guide is set for this tax, so IDGERCNTPAGIMP stays N and the supplier and payable columns
  // are stored as null. The same holds for taxes 12 to 15.
  fcp["CDOFICIMPO"] = "100137";
  fcp["IDUTUFORIG"] = "S";
  fcp["IDUTUFDEST"] = "S";
  // The same code as DIFAL, because IMPOSTONFE has no row of its own for FCP.
  fcp["CDIMPOSTONFE"] = "80";
  fcp["DSESTCALCDIFAL"] = "T";
  fcp["DSESTDIFALDENT"] = "N";
  fcp["CDIMPOSAPUR"] = "01";
  all.push_back(fcp);

  DemoRow ii = baseTax("12", "II", "Imposto de Importação", "F", "A");
  setAccounts(ii, {&kPassivo, &kTributaria});
  ii["CDOFICIMPO"] = "0086";
  ii["IDPREIMPENTR"] = "S";
  ii["IDPERALIQDIFXML"] = "S";
  ii["CDIMPOSTONFE"] = "60";
  all.push_back(ii);

  DemoRow iof = baseTax("13", "IOF", "Imposto sobre Oper. Financ.", "F", "V");
  setAccounts(iof, {&kPassivo, &kTributaria});
  iof["CDOFICIMPO"] = "1150";
  // Overrides the M that baseTax gives; no other tax here does.
  iof["IDCALCBCMENSDIA"] = "S";
  iof["DTINIREFSEMPER"] = EncodeDateTime(2024, 1, 1);
  iof["IDPRODNOTA"] = "C";
  all.push_back(iof);

  DemoRow pisSt = baseTax("14", "PIS ST", "PIS Substituição Tributária", "F", "A");
  setAccounts(pisSt, {&kPassivo});
  pisSt["CDIMPOSREGNORMA"] = "04";
  pisSt["CDIMPOSAPUR"] = "04";
  pisSt["CDIMPOSTONFE"] = "31";
  all.push_back(pisSt);

  DemoRow cofinsSt = baseTax("15", "COFINS ST", "COFINS Substituição Tribut.", "F", "A");
  setAccounts(cofinsSt, {&kPassivo});
  cofinsSt["CDIMPOSREGNORMA"] = "05";
  cofinsSt["CDIMPOSAPUR"] = "05";
  cofinsSt["CDIMPOSTONFE"] = "41";
  all.push_back(cofinsSt);

  DemoRow irpj = baseTax("16", "IRPJ", "IRPJ - Lucro Presumido", "F", "V");
  setAccounts(irpj, {&kPassivo, &kTributaria});
  // The only guide that passes a kind, P, in place of the default R.
  setGuide(irpj, kReceitaFederal, 30, "P");
  withoutForecast(irpj);
  irpj["CDOFICIMPO"] = "2089";
  // The four amounts set here replace zeros from kAmounts; CSLL replaces only VRALIQPRES and
  // VRALIQIMPLCPR.
  irpj["VRALIQPRES"] = 8.0;
  irpj["VRPERCADICIR"] = 10.0;
  irpj["VRALIQIMPLCPR"] = 15.0;
  irpj["VRLIMADICLCPR"] = 20000.0;
  irpj["CDTIPOPERFATU"] = "01,02,04";
  irpj["IDTIPCONTAB"] = "M";
  irpj["IDPRODNOTA"] = "C";
  irpj["IDCONTAIMPADIC"] = "S";
  all.push_back(irpj);

  return all;
}

// Joins a fixed list with the accounts derived from taxes(). Besides the upper levels, the list
// holds four complete accounts, 21302001 to 21302004, which no tax record names and which the
// CCTBIMPFORN rows use. The level numbers are added last, in one pass over both groups.
std::vector<DemoRow> accounts() {
  // The synthetic levels above the taxes' accounts.
  std::vector<DemoRow> all = {
      {{"CDCONTCTBL", "1"}, {"NMCONTCTBL", "ATIVO"}},
      {{"CDCONTCTBL", "11"}, {"NMCONTCTBL", "ATIVO CIRCULANTE"}},
      {{"CDCONTCTBL", "113"}, {"NMCONTCTBL", "TRIBUTOS A RECUPERAR"}},
      {{"CDCONTCTBL", "11301"}, {"NMCONTCTBL", "IMPOSTOS A RECUPERAR"}},
      {{"CDCONTCTBL", "2"}, {"NMCONTCTBL", "PASSIVO"}},
      {{"CDCONTCTBL", "21"}, {"NMCONTCTBL", "PASSIVO CIRCULANTE"}},
      {{"CDCONTCTBL", "213"}, {"NMCONTCTBL", "OBRIGAÇÕES TRIBUTÁRIAS"}},
      {{"CDCONTCTBL", "21301"}, {"NMCONTCTBL", "IMPOSTOS A RECOLHER"}},
      {{"CDCONTCTBL", "21302"}, {"NMCONTCTBL", "IMPOSTOS RETIDOS DE TERCEIROS"}},
      {{"CDCONTCTBL", "21302001"}, {"NMCONTCTBL", "IRRF Retido de Pessoa Jurídica"}},
      {{"CDCONTCTBL", "21302002"}, {"NMCONTCTBL", "IRRF Retido de Pessoa Física"}},
      {{"CDCONTCTBL", "21302003"}, {"NMCONTCTBL", "INSS Retido de Pessoa Física"}},
      {{"CDCONTCTBL", "21302004"}, {"NMCONTCTBL", "ICMS ST Retido de Terceiros"}},
      {{"CDCONTCTBL", "3"}, {"NMCONTCTBL", "RECEITAS"}},
      {{"CDCONTCTBL", "31"}, {"NMCONTCTBL", "RECEITA OPERACIONAL BRUTA"}},
      {{"CDCONTCTBL", "312"}, {"NMCONTCTBL", "DEDUÇÕES DA RECEITA BRUTA"}},
      {{"CDCONTCTBL", "31201"}, {"NMCONTCTBL", "IMPOSTOS SOBRE VENDAS"}},
      {{"CDCONTCTBL", "4"}, {"NMCONTCTBL", "DESPESAS"}},
      {{"CDCONTCTBL", "41"}, {"NMCONTCTBL", "DESPESAS OPERACIONAIS"}},
      {{"CDCONTCTBL", "413"}, {"NMCONTCTBL", "DESPESAS TRIBUTÁRIAS"}},
      {{"CDCONTCTBL", "41301"}, {"NMCONTCTBL", "IMPOSTOS E TAXAS"}},
  };
  // Holds every code already in the list, so that no account is created twice.
  std::set<std::string> taken;
  for (const DemoRow& row : all) taken.insert(row.at("CDCONTCTBL").string());
  // One analytic account for every account a tax uses, named after the tax.
  for (const DemoRow& tax : taxes()) {
    for (const AccountKind* kind : kAccountKinds) {
      const auto found = tax.find(kind->column);
      // An absent column means that the tax has no account of this kind.
      if (found == tax.end() || found->second.isNull()) continue;
      const std::string code = found->second.string();
      // insert reports false for a code already known, which is then skipped; if two taxes shared
      // an account, the first would give it its name.
      if (!taken.insert(code).second) continue;
      // For tax 01 and kAtivo this adds 11301001 with the name ICMS a Recuperar.
      all.push_back({{"CDCONTCTBL", code},
                     {"NMCONTCTBL", tax.at("SGIMPOSTO").string() + kind->suffix}});
    }
  }
  // The level is the position of the code's length among the picture's levels.
  for (DemoRow& row : all) {
    // The level lengths are 1, 2, 3, 5 and 8: 11301 has five digits, found at index 3, and gets
    // level 4, while 11301001 has eight and gets level 5.
    const std::size_t length = row.at("CDCONTCTBL").string().size();
    for (std::size_t level = 0; level < std::size(kAccountLevelLengths); ++level) {
      // The lengths all differ, so at most one level matches. A code of any other length gets no
      // level, and its CDNVCONTCTBL is stored as null.
      if (static_cast<std::size_t>(kAccountLevelLengths[level]) == length)
        row["CDNVCONTCTBL"] = std::to_string(level + 1);
    }
  }
  return all;
}

}  // namespace ger::sql::demo
