// The demonstration rows of every table but the taxes and accounts (demo_taxes.cpp).

#include <stdexcept>

#include "sql/demo/demo_rows.h"
#include "sql/document_number.h"

namespace ger::sql::demo {

namespace {

// A supplier: code, person type ("J" with a CNPJ, "F" with a CPF), the document without its
// check digits (they are computed), and the corporate or personal name.
struct Supplier {
  // Unique within the table, since supplierDocument returns the first match.
  const char* code;
  // Chooses the check digit routine in documentOf, where anything but J is treated as a CPF.
  const char* kind;
  // Digits only: 12 for a CNPJ and 9 for a CPF, before the two check digits are added.
  const char* base;
  const char* name;
};

// The first five codes are the constants that the tax guides refer to; taxes() looks up their
// documents here and would throw if one were gone. Suppliers 000006 and 000007 share the first
// eight digits and differ in the branch number, 0001 and 0002, as a company and its branch do in a
// CNPJ.
const Supplier kSuppliers[] = {
    {kSupplierReceitaFederal, "J", "045678120001", "Receita Federal do Brasil"},
    {kSupplierSefazSP, "J", "207345680001", "Secretaria da Fazenda de São Paulo"},
    {kSupplierSefazMG, "J", "331456790001", "Secretaria da Fazenda de Minas Gerais"},
    {kSupplierPrefeitura, "J", "429876540001", "Prefeitura Municipal de Campinas"},
    {kSupplierInss, "J", "538765430001", "Instituto Nacional do Seguro Social"},
    {"000006", "J", "612345670001", "Transportadora Rodovia Sul Ltda"},
    {"000007", "J", "612345670002", "Transportadora Rodovia Sul Ltda - Filial"},
    {"000008", "F", "284716395", "João Carlos Pereira"},
    {"000009", "F", "731905846", "Maria Aparecida dos Santos"},
};

// Computes the full number on every call, so suppliers() and supplierDocument() give the same text
// for the same supplier.
std::string documentOf(const Supplier& supplier) {
  const std::string base = supplier.base;
  // The kind is a C string, so it is made a std::string to compare characters and not addresses. A
  // 12-digit base becomes a CNPJ of 14 digits, a 9-digit base a CPF of 11.
  return base + (std::string(supplier.kind) == "J" ? cnpjCheckDigits(base) : cpfCheckDigits(base));
}

// The 26 states and the Federal District, keyed by their two-letter codes. The DIFAL tax lists
// some of these codes in DSESTDIFALDENT, so a code changed here must change there too.
std::vector<DemoRow> states() {
  const char* const names[][2] = {
      {"AC", "Acre"},           {"AL", "Alagoas"},           {"AP", "Amapá"},
      {"AM", "Amazonas"},       {"BA", "Bahia"},             {"CE", "Ceará"},
      {"DF", "Distrito Federal"}, {"ES", "Espírito Santo"},  {"GO", "Goiás"},
      {"MA", "Maranhão"},       {"MT", "Mato Grosso"},       {"MS", "Mato Grosso do Sul"},
      {"MG", "Minas Gerais"},   {"PA", "Pará"},              {"PB", "Paraíba"},
      {"PR", "Paraná"},         {"PE", "Pernambuco"},        {"PI", "Piauí"},
      {"RJ", "Rio de Janeiro"}, {"RN", "Rio Grande do Norte"}, {"RS", "Rio Grande do Sul"},
      {"RO", "Rondônia"},       {"RR", "Roraima"},           {"SC", "Santa Catarina"},
      {"SP", "São Paulo"},      {"SE", "Sergipe"},           {"TO", "Tocantins"},
  };
  std::vector<DemoRow> rows;
  for (const auto& state : names)
    rows.push_back({{"SGESTADO", state[0]}, {"NMESTADO", state[1]}, {"CDPAIS", "0055"}});
  return rows;
}

// A type is told apart by direction and code together, because the codes start again at 01 for E
// and for S. The rows of BASECALCTPOPER quote both values, so a type renumbered here must be
// renumbered in the operationBase calls.
std::vector<DemoRow> operationTypes() {
  struct Type {
    const char* direction;
    const char* code;
    const char* name;
    const char* service;  // an invoice of rendered services
  };
  const Type types[] = {
      {"E", "01", "Compra para Comercialização", "N"},
      {"E", "02", "Compra para Industrialização", "N"},
      {"E", "03", "Devolução de Venda", "N"},
      {"E", "04", "Aquisição de Serviço", "S"},
      {"E", "05", "Compra de Ativo Imobilizado", "N"},
      {"S", "01", "Venda de Mercadoria", "N"},
      {"S", "02", "Venda de Produção Própria", "N"},
      {"S", "03", "Devolução de Compra", "N"},
      {"S", "04", "Prestação de Serviço", "S"},
      {"S", "05", "Remessa para Conserto", "N"},
      {"S", "06", "Transferência entre Filiais", "N"},
  };
  std::vector<DemoRow> rows;
  // The one service mark fills two columns, so IDNFPRESTSERV and IDUTILNFSE agree in every row; 04
  // is the service type in both directions.
  for (const Type& type : types)
    rows.push_back({{"IDENTRSAIDOP", type.direction},
                    {"CDTIPOOPER", type.code},
                    {"NMTIPOOPER", type.name},
                    {"IDNFPRESTSERV", type.service},
                    {"IDUTILNFSE", type.service}});
  return rows;
}

// A charge row of a tax's calculation base.
DemoRow chargeBase(const char* tax, const char* sequence, const char* charge) {
  // Type E marks a row that names a charge of ENCARGO; the columns for another tax are left out
  // and so stored as null. Within one tax the sequence is shared with taxBase: tax 01 has charges
  // at 0001 to 0003 and a tax row at 0004.
  return {{"CDIMPOSTO", tax},
          {"NRSEQUBCALC", sequence},
          {"IDTIPOBCALC", "E"},
          {"CDENCARGO", charge}};
}

// An other-tax row of a tax's calculation base, with its conditions (null: none).
DemoRow taxBase(const char* tax, const char* sequence, const char* other, const char* treatment,
                Variant cfop = {}, Variant cst = {}, Variant fiscal = {}, Variant company = {},
                const char* fromXml = "N") {
  return {{"CDIMPOSTO", tax},        {"NRSEQUBCALC", sequence}, {"IDTIPOBCALC", "I"},
          {"CDIMPOBCALC", other},    {"IDTRATIMPOBC", treatment}, {"IDIMPOXMLBC", fromXml},
          {"CDCFOPIMPO", cfop},      {"CDCSTIMPO", cst},        {"CDFISCIMPO", fiscal},
          {"CDEMPRESABC", company}};
}

// The counterpart of taxBase for a single operation type, with the column names of BASECALCTPOPER.
// The sequence starts again at 01 for each direction, operation and tax: S 01 has rows 01 and 02
// for tax 01, and S 02 begins at 01 again.
DemoRow operationBase(const char* direction, const char* operation, const char* tax,
                      const char* sequence, const char* other, const char* treatment,
                      Variant cfop = {}, Variant cst = {}, Variant fiscal = {},
                      Variant company = {}) {
  // IDIMPOXMLBCTP is fixed at N here, whereas taxBase takes the matching mark as an argument.
  return {{"IDENTRSAIDOP", direction},   {"CDTIPOOPER", operation},
          {"CDIMPOSTO", tax},            {"NRSEQBCALTPOP", sequence},
          {"CDIMPOBCALC", other},        {"IDTRATIMPOBCTPOP", treatment},
          {"IDIMPOXMLBCTP", "N"},        {"CDCFOPIMPOTPOP", cfop},
          {"CDCSTIMPOTPOP", cst},        {"CDFISCIMPOTPOP", fiscal},
          {"CDEMPRESABCTP", company}};
}

// The accounts of one tax for one kind of person; an account passed as {} is stored as null. Every
// code has to exist in accounts(), which collects codes from taxes() but not from these rows:
// 11301007 exists as a default account of tax 07, and 21302001 because it stands in the fixed list
// there.
DemoRow personAccounts(const char* tax, const char* kind, Variant asset, Variant expense,
                       Variant liability, Variant taxExpense) {
  return {{"CDIMPOSTO", tax},       {"IDTPIJURIMPO", kind},
          {"CDCCTBATIVIF", asset},  {"CDCCTBDESPIF", expense},
          {"CDCCTBPASSIF", liability}, {"CDCCTBDADMIF", taxExpense}};
}

}  // namespace

std::vector<DemoRow> suppliers() {
  std::vector<DemoRow> rows;
  for (const Supplier& supplier : kSuppliers)
    rows.push_back({{"CDFORNECED", supplier.code},
                    {"IDTPIJURFORN", supplier.kind},
                    {"NRINSJURFORN", documentOf(supplier)},
                    {"NMRAZSOCFORN", supplier.name}});
  return rows;
}

// The tax guides copy this number into the tax record, where it then equals the one stored in
// FORNECEDOR.
std::string supplierDocument(const std::string& code) {
  for (const Supplier& supplier : kSuppliers) {
    if (code == supplier.code) return documentOf(supplier);
  }
  // An unknown code is a mistake in the demonstration data itself. demoTables() builds everything
  // before loadDemoData stores its first row, so the exception comes before any insert.
  throw std::invalid_argument("unknown demo supplier " + code);
}

// A table stands after those whose codes its rows quote: IMPOSTO follows FORNECEDOR, CONTCTBL,
// TIPOCTPAGAR, TIPOBAIXAPAG, TIPOAJUSTECT and IMPOSTONFE, and the tables that quote a tax follow
// IMPOSTO. loadDemoData inserts in exactly this order, so a new table belongs after the ones it
// refers to. A table or column name missing from the schema stops the load with EDatabaseError.
std::vector<DemoTable> demoTables() {
  // Adjustment codes repeat under the two values of IDRECPAG: 0001 is one adjustment under R and
  // another under P, so a reference needs both. Each call builds the whole set anew and runs
  // taxes() twice, once through accounts(); both runs work from constants, so their codes agree.
  return {
      {"EMPRESA",
       {{{"CDEMPRESA", "01"}, {"NMEMPRESA", "Comercial Paulista de Alimentos Ltda"}},
        {{"CDEMPRESA", "02"}, {"NMEMPRESA", "Indústria Mineira de Autopeças S.A."}},
        {{"CDEMPRESA", "03"}, {"NMEMPRESA", "Serviços Gaúchos de Tecnologia Ltda"}}}},
      {"ESTADO", states()},
      {"TIPOOPERAC", operationTypes()},
      {"ENCARGO",
       {{{"CDENCARGO", "01"}, {"NMENCARGO", "Frete"}},
        {{"CDENCARGO", "02"}, {"NMENCARGO", "Seguro"}},
        {{"CDENCARGO", "03"}, {"NMENCARGO", "Despesas Acessórias"}},
        {{"CDENCARGO", "04"}, {"NMENCARGO", "Outras Despesas"}},
        {{"CDENCARGO", "05"}, {"NMENCARGO", "Embalagem"}}}},
      {"FORNECEDOR", suppliers()},
      {"CONTCTBL", accounts()},
      {"TIPOCTPAGAR",
       {{{"CDTPCTPAGAR", "000001"}, {"DSTPCTPAGAR", "Impostos Federais"}},
        {{"CDTPCTPAGAR", "000002"}, {"DSTPCTPAGAR", "Impostos Estaduais"}},
        {{"CDTPCTPAGAR", "000003"}, {"DSTPCTPAGAR", "Impostos Municipais"}},
        {{"CDTPCTPAGAR", "000004"}, {"DSTPCTPAGAR", "Contribuições Previdenciárias"}},
        {{"CDTPCTPAGAR", "000005"}, {"DSTPCTPAGAR", "Fornecedores de Mercadorias"}}}},
      {"TIPOBAIXAPAG",
       {{{"CDTPBAIXAPAG", "01"}, {"NMTPBAIXAPAG", "Pagamento em Dinheiro"}},
        {{"CDTPBAIXAPAG", "02"}, {"NMTPBAIXAPAG", "Débito em Conta Corrente"}},
        {{"CDTPBAIXAPAG", "03"}, {"NMTPBAIXAPAG", "Pagamento de Guia Bancária"}},
        {{"CDTPBAIXAPAG", "04"}, {"NMTPBAIXAPAG", "Compensação de Créditos"}}}},
      {"TIPOAJUSTECT",
       {{{"IDRECPAG", "R"}, {"CDAJUSTE", "0001"}, {"DSAJUSTE", "Retenção de Impostos pelo Cliente"}},
        {{"IDRECPAG", "R"}, {"CDAJUSTE", "0002"}, {"DSAJUSTE", "Retenção de CSLL pelo Cliente"}},
        {{"IDRECPAG", "P"}, {"CDAJUSTE", "0001"}, {"DSAJUSTE", "Retenção de IRRF na Fonte"}},
        {{"IDRECPAG", "P"}, {"CDAJUSTE", "0002"}, {"DSAJUSTE", "Retenção de INSS sobre Serviços"}},
        {{"IDRECPAG", "P"}, {"CDAJUSTE", "0003"}, {"DSAJUSTE", "Retenção de PIS/COFINS/CSLL"}}}},
      {"IMPOSTONFE",
       {{{"CDIMPOSTONFE", "00"}, {"SGIMPOSTONFE", "ICMS"}},
        {{"CDIMPOSTONFE", "10"}, {"SGIMPOSTONFE", "ICMS ST"}},
        {{"CDIMPOSTONFE", "20"}, {"SGIMPOSTONFE", "IPI"}},
        {{"CDIMPOSTONFE", "30"}, {"SGIMPOSTONFE", "PIS"}},
        {{"CDIMPOSTONFE", "31"}, {"SGIMPOSTONFE", "PIS ST"}},
        {{"CDIMPOSTONFE", "40"}, {"SGIMPOSTONFE", "COFINS"}},
        {{"CDIMPOSTONFE", "41"}, {"SGIMPOSTONFE", "COFINS ST"}},
        {{"CDIMPOSTONFE", "50"}, {"SGIMPOSTONFE", "ISSQN"}},
        {{"CDIMPOSTONFE", "60"}, {"SGIMPOSTONFE", "II"}},
        {{"CDIMPOSTONFE", "80"}, {"SGIMPOSTONFE", "DIFAL"}}}},
      {"PARAMGERAL", {{{"CDPICTCFOP", "9.999"}}}},
      {"IMPOSTO", taxes()},
      {"REGRAFISCAL",
       {{{"CDREGRAFISC", "RF0001"}, {"CDIMPOSTO", "01"}, {"IDUTRANGEMB", "S"}},
        {{"CDREGRAFISC", "RF0002"}, {"CDIMPOSTO", "01"}, {"IDUTRANGEMB", "N"}},
        {{"CDREGRAFISC", "RF0003"}, {"CDIMPOSTO", "03"}, {"IDUTRANGEMB", "S"}},
        {{"CDREGRAFISC", "RF0004"}, {"CDIMPOSTO", "01"}, {"IDUTRANGEMB", "S"}},
        {{"CDREGRAFISC", "RF0005"}, {"CDIMPOSTO", "02"}, {"IDUTRANGEMB", "N"}}}},
      {"BASECALC",
       {chargeBase("01", "0001", "01"), chargeBase("01", "0002", "02"),
        chargeBase("01", "0003", "03"), taxBase("01", "0004", "03", "A", "102", "00", "1", {}, "S"),
        chargeBase("03", "0001", "01"), chargeBase("03", "0002", "02"),
        chargeBase("03", "0003", "03"), taxBase("02", "0001", "03", "A"),
        chargeBase("02", "0002", "01"), taxBase("04", "0001", "01", "D"),
        taxBase("05", "0001", "01", "D"), taxBase("05", "0002", "03", "A", {}, {}, {}, "02"),
        taxBase("10", "0001", "01", "D", "108", "00", "1", {}, "S")}},
      {"BASECALCTPOPER",
       {operationBase("S", "01", "01", "01", "03", "A", "102", "00", "1"),
        operationBase("S", "01", "01", "02", "11", "A", "102", "00", "1", "01"),
        operationBase("S", "02", "01", "01", "03", "A", "101", "10", "1"),
        operationBase("E", "01", "04", "01", "01", "D", "102", "00", "1")}},
      {"CCTBIMPFORN",
       {personAccounts("07", "J", "11301007", {}, "21302001", {}),
        personAccounts("07", "F", "11301007", {}, "21302002", {}),
        personAccounts("09", "F", "11301009", {}, "21302003", "41301009"),
        personAccounts("02", "O", {}, {}, "21302004", {}),
        personAccounts("01", "I", "11301001", "31201001", "21301001", {})}},
      {"IMPOSEMPRE",
       {{{"CDIMPOSTO", "01"}, {"CDEMPRESA", "01"}, {"IDCONIMPENT", "S"},
         {"IDUTILREGESP", "N"}, {"VRALIQREGESP", 0.0}},
        {{"CDIMPOSTO", "01"}, {"CDEMPRESA", "02"}, {"IDCONIMPENT", "S"},
         {"IDUTILREGESP", "S"}, {"VRALIQREGESP", 12.0}},
        {{"CDIMPOSTO", "03"}, {"CDEMPRESA", "02"}, {"IDCONIMPENT", "S"},
         {"IDUTILREGESP", "N"}, {"VRALIQREGESP", 0.0}},
        {{"CDIMPOSTO", "06"}, {"CDEMPRESA", "03"}, {"IDCONIMPENT", "N"},
         {"IDUTILREGESP", "S"}, {"VRALIQREGESP", 2.0}}}},
  };
}

}  // namespace ger::sql::demo
