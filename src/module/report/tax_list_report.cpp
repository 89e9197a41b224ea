/*
 * Turns the server's answer about taxes into a printable document. The registered definition calls
 * GetRelImposto, unpacks three packets and hands them to BuildTaxListDocument, which makes one
 * record per tax: its cells, then the detail lines of the chosen sections. Person-type accounts
 * and calculation base arrive as separate packets and are matched to their tax by CDIMPOSTO. Coded
 * fields and options get their words from the captions read from the register's design.
 */
#include "module/report/tax_list_report.h"

#include <ctime>

#include "base/exceptions.h"
#include "base/sysutils.h"
#include "brv/borvane.h"
#include "brv/consiste.h"
#include "brv/net_connection.h"
#include "module/report/tax_list_captions.h"
#include "module/rules/coded_fields.h"

namespace ger::module {

namespace {

// One row of a packet, read by field name.
class PacketRow {
 public:
  // Holds references only, so the packet and the row must outlive this object.
  PacketRow(const DataPacket& packet, const Row& row) : m_packet(packet), m_row(row) {}
  // A field the packet lacks and a null value both read as "", so callers test for emptiness
  // alone. Values are trimmed, which lets codes be compared directly.
  std::string text(const std::string& field) const {
    const int index = m_packet.fieldIndex(field);
    if (index < 0 || m_row[static_cast<std::size_t>(index)].isNull()) return "";
    return Trim(m_row[static_cast<std::size_t>(index)].toString());
  }

 private:
  const DataPacket& m_packet;
  const Row& m_row;
};

// The text of a coded field as its list shows it; a code outside the list prints as stored.
std::string codedText(const PacketRow& tax, const std::string& field) {
  const std::string value = tax.text(field);
  const CodedField* coded = FindCodedField(field);
  if (!coded) return value;
  // An empty text means the list has no item for the code, and the stored value is then printed.
  const std::string shown =
      CodedDisplayText(*coded, value, TaxListCaptionsFromDesign().itemsOf(field));
  return shown.empty() ? value : shown;
}

// An account and its name on one line ("1.1.01 Caixa"), or nothing.
std::string accountText(const std::string& code, const std::string& name) {
  // Without a code the name is dropped too; with a code but no name, the code stands alone.
  if (code.empty()) return "";
  return name.empty() ? code : code + " " + name;
}

// Ties a printed caption to the packet fields holding an account's code and name, so that one loop
// serves all four accounts.
struct AccountFields {
  const char* caption;
  const char* code;
  const char* name;
};
// The four default accounts of a tax, in the order of the register's page.
const AccountFields kDefaultAccounts[] = {
    {"Conta ativa", "CDCCTBLATIV", "CONTAATIVA"},
    {"Conta despesa", "CDCCTBLDESP", "CONTADESPESA"},
    {"Conta passiva", "CDCCTBLPASS", "CONTAPASSIVA"},
    {"Conta tributária", "CDCCTBLDADM", "CONTATRIBUTARIA"},
};
// The same four of a person-type row.
const AccountFields kPersonTypeAccounts[] = {
    {"ativa", "CDCCTBATIVIF", "CONTAATIVA"},
    {"despesa", "CDCCTBDESPIF", "CONTADESPESA"},
    {"passiva", "CDCCTBPASSIF", "CONTAPASSIVA"},
    {"tributária", "CDCCTBDADMIF", "CONTATRIBUTARIA"},
};

std::string personTypeName(const std::string& code) {
  if (code == "J") return "Pessoa jurídica";
  if (code == "F") return "Pessoa física";
  if (code == "I") return "Inscrição jurídica";
  if (code == "O") return "Outros";
  // An unlisted code prints as stored.
  return code;
}

// Six fixed columns, then two for each default account, fourteen in all. listCells must fill them
// in this same order.
std::vector<ReportColumn> listColumns() {
  std::vector<ReportColumn> columns = {{"Código", 6},        {"Sigla", 9},
                                       {"Nome", 27},         {"Órgão", 11},
                                       {"Tratamento", 13},   {"Tipo contábil", 15}};
  for (const AccountFields& account : kDefaultAccounts) {
    columns.push_back({account.caption, 15});
    // Skips the six bytes of "Conta ", so "Conta ativa" gives "Nome da ativa". Each caption in
    // kDefaultAccounts must therefore begin with that word and space.
    columns.push_back({std::string("Nome da ") + (account.caption + 6), 19});
  }
  return columns;
}

// Six values followed by a code and name per default account, matching listColumns one for one.
std::vector<std::string> listCells(const PacketRow& tax) {
  std::vector<std::string> cells = {tax.text("CDIMPOSTO"),           tax.text("SGIMPOSTO"),
                                    tax.text("NMIMPOSTO"),           codedText(tax, "IDORGARRECAD"),
                                    codedText(tax, "IDTRATIMPO"),    codedText(tax, "IDTIPCONTAB")};
  for (const AccountFields& account : kDefaultAccounts) {
    cells.push_back(tax.text(account.code));
    cells.push_back(tax.text(account.name));
  }
  return cells;
}

void addIdentity(const PacketRow& tax, std::vector<ReportDetailLine>& lines) {
  std::string line = "Código oficial: " + tax.text("CDOFICIMPO");
  // Either half may be empty; trimming removes the joining space, so two empty halves leave
  // nothing and the label is omitted.
  const std::string nfe = Trim(tax.text("CDIMPOSTONFE") + " " + tax.text("SGIMPOSTONFE"));
  if (!nfe.empty()) line += "   Imposto na NF-e: " + nfe;
  const std::string beneficiary = tax.text("NMBENEFICIARIO");
  if (!beneficiary.empty()) line += "   Beneficiário: " + beneficiary;
  lines.push_back({line, 1});
}

// The ticked options are collected first because the heading depends on whether there are any.
void addOptions(const PacketRow& tax, std::vector<ReportDetailLine>& lines) {
  std::vector<ReportDetailLine> on;
  for (const OptionCaption& option : TaxListCaptionsFromDesign().options) {
    // An option without a caption would print as a blank line, so it is skipped.
    if (!option.caption.empty() && tax.text(option.field) == option.checked) {
      on.push_back({option.caption, 2});
    }
  }
  lines.push_back({on.empty() ? "Opções: nenhuma" : "Opções:", 1});
  lines.insert(lines.end(), on.begin(), on.end());
}

// The default accounts always take four lines, with "-" for a missing one; then comes one line for
// each person-type row of this tax.
void addAccounts(const PacketRow& tax, const DataPacket& personTypes,
                 std::vector<ReportDetailLine>& lines) {
  lines.push_back({"Contas:", 1});
  for (const AccountFields& account : kDefaultAccounts) {
    const std::string text = accountText(tax.text(account.code), tax.text(account.name));
    lines.push_back({std::string(account.caption) + ": " + (text.empty() ? "-" : text), 2});
  }
  const std::string code = tax.text("CDIMPOSTO");
  for (const Row& row : personTypes.rows) {
    const PacketRow person(personTypes, row);
    // The packet holds the rows of all the listed taxes, so those of the others are passed over.
    if (person.text("CDIMPOSTO") != code) continue;
    std::string line = personTypeName(person.text("IDTPIJURIMPO")) + ":";
    for (const AccountFields& account : kPersonTypeAccounts) {
      const std::string text = accountText(person.text(account.code), person.text(account.name));
      line += std::string(" ") + account.caption + " " + (text.empty() ? "-" : text) + ";";
    }
    // Drops the ";" left after the last account: "Outros: ativa 1.1.01 Caixa; despesa -; passiva
    // -; tributária -".
    line.pop_back();
    lines.push_back({line, 2});
  }
}

// Rows are gathered before the heading is written, since a tax with none gets the single line
// "Base de cálculo: nenhuma".
void addCalculationBase(const PacketRow& tax, const DataPacket& base,
                        std::vector<ReportDetailLine>& lines) {
  std::vector<ReportDetailLine> rows;
  const std::string code = tax.text("CDIMPOSTO");
  for (const Row& row : base.rows) {
    const PacketRow item(base, row);
    if (item.text("CDIMPOSTO") != code) continue;
    // "E" marks a charge, read from its own pair of fields; any other type is printed as a tax.
    std::string line =
        item.text("IDTIPOBCALC") == "E"
            ? "Encargo " + accountText(item.text("CDENCARGO"), item.text("NMENCARGO"))
            : "Imposto " + accountText(item.text("CDIMPOBCALC"), item.text("NMIMPOSBCAL"));
    const struct {
      const char* caption;
      const char* field;
    } conditions[] = {{"CFOP", "CDCFOPIMPO"}, {"CST", "CDCSTIMPO"}, {"Fiscal", "CDFISCIMPO"},
                      {"Empresa", "CDEMPRESABC"}};
    // Only the conditions that are filled in are added, so a row without any shows just its charge
    // or tax.
    for (const auto& condition : conditions) {
      const std::string value = item.text(condition.field);
      if (!value.empty()) line += std::string("   ") + condition.caption + ": " + value;
    }
    rows.push_back({line, 2});
  }
  lines.push_back({rows.empty() ? "Base de cálculo: nenhuma" : "Base de cálculo:", 1});
  lines.insert(lines.end(), rows.begin(), rows.end());
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The date takes ten characters and the terminator, which fits in sixteen.
  char text[16];
  std::strftime(text, sizeof text, "%d/%m/%Y", &local);
  return text;
}

}  // namespace

// Ordering by name with both extra sections gives "N", the two codes and "CB"; with neither
// section the last argument is empty. Identity and options add no letter, as they are laid out
// from the tax's own row.
std::vector<ger::rpc::Argument> RelImpostoArguments(const ReportOptions& options) {
  std::string sections;
  if (options.accounts) sections += 'C';
  if (options.calculationBase) sections += 'B';
  return {std::string(options.order == ReportOrder::Name ? "N" : "C"), options.codeFrom,
          options.codeTo, sections};
}

ReportDocument BuildTaxListDocument(const std::vector<DataPacket>& packets,
                                    const ReportOptions& options, const std::string& issued) {
  // Checked before any indexing, because the packets are then read by position: taxes, person-type
  // accounts, calculation base.
  if (packets.size() != 3) {
    throw Exception("A resposta do servidor ao relatório de impostos está incompleta.");
  }
  const DataPacket& taxes = packets[0];
  // Raised before the document is started, so an empty range never yields a report with headings
  // only.
  if (taxes.rows.empty()) throw Exception(kNoTaxInRange);
  ReportDocument document;
  document.title = "Relação de Impostos";
  document.issued = issued;
  document.columns = listColumns();
  for (const Row& row : taxes.rows) {
    const PacketRow tax(taxes, row);
    ReportRecord record;
    record.cells = listCells(tax);
    // The sections follow one another in this fixed order, whatever combination is chosen.
    if (options.identity) addIdentity(tax, record.details);
    if (options.options) addOptions(tax, record.details);
    if (options.accounts) addAccounts(tax, packets[1], record.details);
    if (options.calculationBase) addCalculationBase(tax, packets[2], record.details);
    document.records.push_back(std::move(record));
  }
  return document;
}

ReportDefinition TaxListReportDefinition() {
  ReportDefinition definition;
  definition.title = "Relação de Impostos";
  // Captures nothing: the connection, its host and port and the issue date are obtained afresh
  // each time the report is produced.
  definition.produce = [](const ReportOptions& options) {
    TNetConnection connection;
    connection.ServerName = "Ger00400.rdmImposto";
    connection.ThrowException = false;
    connection.Host = WebURL();
    connection.Port = WebPort();
    const ger::rpc::MethodResult result =
        connection.AppServer().Call("GetRelImposto", RelImpostoArguments(options));
    std::vector<DataPacket> packets;
    // The index is the packet's position in the result, and pushing them in turn keeps the order
    // BuildTaxListDocument expects.
    for (int i = 0; i < 3; ++i) packets.push_back(CheckResultServ(result, true, i));
    return BuildTaxListDocument(packets, options, today());
  };
  return definition;
}

void RegisterTaxListReport() { RegisterReport(kTaxListReportCode, TaxListReportDefinition()); }

}  // namespace ger::module
