/*
 * Imports an export document by writing it for real inside one transaction and committing only
 * when no problem was found. The text is decoded and its header, tables and keys are checked
 * first; a fault in the file's shape ends the run before the database is touched. Then missing
 * reference rows, taxes and their lists are written, and the consistency check runs over the
 * result through the same connection. Problems from all these steps gather in one list, and a dry
 * run differs only in skipping the commit.
 */
#include "sql/tools/register_import.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "rpc/codec_error.h"
#include "rpc/register_document.h"
#include "server/delta_applier.h"
#include "server/method_error.h"
#include "server/recorded_statements.h"
#include "server/save_transaction.h"
#include "server/text_rules.h"
#include "sql/check/consistency_check.h"
#include "sql/check/rule_set.h"
#include "sql/schema.h"
#include "sql/tools/register_export.h"

namespace ger::tools {

namespace {

// The lists of a tax, replaced with it.
const std::vector<std::string> kTaxLists = {"BASECALC", "BASECALCTPOPER", "CCTBIMPFORN",
                                            "IMPOSEMPRE"};
// Exported for reading, never imported: the import writes its own.
constexpr const char* kHistoryTable = "HISTORICO";

// Gives, for example, "IMPOSTO linha 3, campo CDIMPOSTO: ". Row 0 stands for the table as a whole
// and leaves out the line number; an empty table name gives no prefix at all.
std::string placeOf(const std::string& table, std::size_t row, const std::string& field) {
  if (table.empty()) return {};
  std::string place = table;
  if (row > 0) place += " linha " + std::to_string(row);
  if (!field.empty()) place += ", campo " + field;
  return place + ": ";
}

// Holds the state of a single import. run() moves the result out when it returns, so an instance
// serves for one call, and the connection and options are held by reference and must outlive it.
class Importer {
 public:
  Importer(sql::Connection& db, const ImportOptions& options) : m_db(db), m_options(options) {}

  ImportResult run(std::string_view text) {
    rpc::RegisterDocument document;
    try {
      document = rpc::decodeRegisterDocument(text);
    } catch (const rpc::DecodeError& e) {
      problem({}, 0, {}, e.what());
      return std::move(m_result);
    }
    checkHeader(document);
    // A problem with a row number spoils that row alone, which is remembered so that writeTaxes
    // passes over it; one with row 0 counts against the whole file.
    for (const rpc::DocumentProblem& p : document.problems) {
      problem(p.table, p.row, p.field, p.message);
      if (p.row > 0) m_unreadable[p.table].push_back(p.row);
    }
    checkTables(document.tables, registerTables(), "tables");
    checkTables(document.references, referenceTables(), "references");
    // This comes after the decoder's problems are recorded, because rows already marked unreadable
    // take no part in the search for repeated keys.
    for (const auto* tables : {&document.tables, &document.references})
      for (const rpc::DocumentTable& table : *tables) checkRepeatedKeys(table);
    // Rows are still worth checking when only rows are wrong; a file whose shape is wrong is not.
    if (m_shapeProblem) return std::move(m_result);

    // From here on the database is written to. The transaction must span the writes and the
    // consistency check, which has to see the new rows before they are committed.
    server::SaveTransaction transaction(m_db, m_options.user);
    // References go in before the taxes, so that checkInvoiceTax finds an IMPOSTONFE row that came
    // in the same file.
    if (m_options.withReferences)
      for (const rpc::DocumentTable& table : document.references) addMissing(table, transaction);
    writeTaxes(document.tables, transaction);
    checkConsistency(document.tables);
    // A single problem holds back the whole import, including rows that were written without
    // complaint; `written` stays unset on that path and on a dry run.
    if (m_result.problems.empty() && !m_options.dryRun) {
      transaction.commit();
      m_result.written = true;
    }
    return std::move(m_result);
  }

 private:
  // Row positions count from 1, so row 0 means no particular row and also sets m_shapeProblem.
  // run() reads that flag once, before writing; a later problem with row 0 still prevents the
  // commit by being in the list.
  void problem(const std::string& table, std::size_t row, const std::string& field,
               const std::string& message) {
    m_result.problems.push_back(placeOf(table, row, field) + message);
    if (row == 0) m_shapeProblem = true;
  }

  void checkHeader(const rpc::RegisterDocument& document) {
    // With another format the version and members mean nothing here, so the one message is enough.
    if (document.format != kExportFormat) {
      problem({}, 0, {}, std::string("O arquivo não é uma exportação do cadastro de impostos "
                                     "(falta \"format\": \"") + kExportFormat + "\").");
      return;
    }
    // An absent version also differs from kExportVersion and is reported as "(ausente)".
    if (document.version != kExportVersion)
      problem({}, 0, {},
              "A versão " + (document.version ? std::to_string(*document.version) : "(ausente)") +
                  " do arquivo não é conhecida; este programa lê a versão " +
                  std::to_string(kExportVersion) + ".");
    for (const std::string& name : document.unknownMembers)
      problem({}, 0, {}, "O arquivo traz o membro desconhecido \"" + name + "\".");
  }

  // Every table must be one of `known`, once, and carry columns of the schema of their type.
  void checkTables(const std::vector<rpc::DocumentTable>& tables,
                   const std::vector<std::string>& known, const char* member) {
    for (const rpc::DocumentTable& table : tables) {
      if (std::find(known.begin(), known.end(), table.name) == known.end()) {
        problem({}, 0, {}, "A tabela \"" + table.name + "\" não é conhecida em \"" + member +
                               "\".");
        continue;
      }
      // The pointer is used unchecked, so every name in registerTables() and referenceTables()
      // must be a table of the schema.
      const sql::TableDef& def = *sql::findTable(table.name);
      for (const FieldDef& field : table.packet.fields) {
        const sql::ColumnDef* column = def.findColumn(field.name);
        // The name must equal the schema's exactly, even if findColumn accepts it. An Integer
        // field may fill a Float column, but a Float field is refused for an Integer column.
        if (!column || column->name != field.name)
          problem({}, 0, {}, "A tabela " + table.name + " do arquivo traz o campo desconhecido " +
                                 field.name + ".");
        else if (column->type != field.type && !(column->type == FieldType::Float &&
                                                 field.type == FieldType::Integer))
          problem({}, 0, {}, "O campo " + field.name + " de " + table.name + " é do tipo " +
                                 FieldTypeName(field.type) + " no arquivo, mas " +
                                 FieldTypeName(column->type) + " no cadastro.");
      }
      for (const std::string& key : def.keyColumns) {
        const bool has = std::any_of(table.packet.fields.begin(), table.packet.fields.end(),
                                     [&](const FieldDef& f) { return f.name == key; });
        if (!has)
          problem({}, 0, {}, "A tabela " + table.name + " do arquivo não traz o campo chave " +
                                 key + ".");
      }
    }
  }

  // A key the file gives twice: the second row is refused, naming the first.
  void checkRepeatedKeys(const rpc::DocumentTable& table) {
    // Tables with unknown names still reach this point, as the run stops for shape problems only
    // afterwards; tables without a key have nothing to repeat.
    const sql::TableDef* def = sql::findTable(table.name);
    if (!def || def->keyColumns.empty()) return;
    const check::StoredTable rows(table.name, def->keyColumns,
                                  sql::ResultSet{table.packet.fields, table.packet.rows});
    std::map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < rows.rows().size(); ++i) {
      if (unreadable(table.name, i + 1)) continue;
      // The map keeps the first position of each key: if rows 2, 5 and 7 share one, rows 5 and 7
      // are both reported as repeating row 2, and only row 2 stays to be written.
      const auto [at, added] = first.emplace(rows.key(rows.rows()[i]), i + 1);
      if (added) continue;
      problem(table.name, i + 1, {},
              "A linha repete a chave da linha " + std::to_string(at->second) + " (" + at->first +
                  ").");
      m_unreadable[table.name].push_back(i + 1);
    }
  }

  bool unreadable(const std::string& table, std::size_t row) const {
    const auto it = m_unreadable.find(table);
    return it != m_unreadable.end() &&
           std::find(it->second.begin(), it->second.end(), row) != it->second.end();
  }

  // The field problems of a row by the schema's own value rules; false when there are any.
  bool checkValues(const rpc::DocumentTable& table, const sql::TableDef& def, std::size_t position,
                   const Row& row) {
    // The loop goes on after a bad field so that one run reports them all. Columns are looked up
    // unchecked, which holds because an unknown field has already ended the run. The missing-key
    // message is given only when the value rule had nothing to say, so a field gets one message at
    // most.
    bool sound = true;
    for (std::size_t i = 0; i < table.packet.fields.size(); ++i) {
      const sql::ColumnDef& column = *def.findColumn(table.packet.fields[i].name);
      std::string why = sql::valueProblem(def, column, row[i]);
      if (why.empty() && def.isKey(column.name) && server::isBlank(row[i]))
        why = sql::missingKeyProblem(def, column.name);
      if (!why.empty()) {
        problem(table.name, position, column.name, why);
        sound = false;
      }
    }
    return sound;
  }

  server::PacketLayout layoutOf(const rpc::DocumentTable& table) const {
    return {table.packet.fields, {}, table.name, sql::findTable(table.name)->keyColumns};
  }

  // One insert per delta, so that a MethodError raised while applying it belongs to exactly one
  // row of the file.
  Delta insertOf(const rpc::DocumentTable& table, const Row& row) const {
    return {table.packet.fields, {DeltaChange{ChangeOp::Insert, {}, row}}};
  }

  // The reference rows the database lacks, by key; a table without a key only when empty.
  void addMissing(const rpc::DocumentTable& table, server::SaveTransaction& transaction) {
    const sql::TableDef& def = *sql::findTable(table.name);
    const server::PacketLayout layout = layoutOf(table);
    // Without a key, rows already stored cannot be told from new ones. The test is made once,
    // before the loop, so the file's first row does not stop the others from going in.
    if (def.keyColumns.empty() && !m_db.query("SELECT 1 FROM " + def.name).empty()) return;
    for (std::size_t i = 0; i < table.packet.rows.size(); ++i) {
      const Row& row = table.packet.rows[i];
      if (!checkValues(table, def, i + 1, row)) continue;
      try {
        server::DeltaApplier applier(m_db, def, layout, insertOf(table, row),
                                     &transaction.history());
        const Row& checked = applier.delta().changes.front().newRow;
        if (def.keyColumns.empty())
          applier.insert(checked);
        else
          applier.insertIfAbsent(checked);
      } catch (const server::MethodError& e) {
        // The row's failure becomes a problem and the loop continues, so the user sees the faults
        // of the later rows too.
        problem(table.name, i + 1, {}, e.what());
      }
    }
  }

  // The taxes first, then their lists; a tax that exists is refused, or replaced with
  // `replace`: its row updated and its lists deleted before the file's are added.
  void writeTaxes(const std::vector<rpc::DocumentTable>& tables,
                  server::SaveTransaction& transaction) {
    // The order comes from registerTables(), not from the file: all of IMPOSTO must be done before
    // any list row, both to fill m_refusedTaxes and because replacing a tax deletes its lists.
    std::vector<const rpc::DocumentTable*> ordered;
    for (const std::string& name : registerTables()) {
      if (name == kHistoryTable) continue;
      for (const rpc::DocumentTable& table : tables)
        if (table.name == name) ordered.push_back(&table);
    }
    for (const rpc::DocumentTable* table : ordered) {
      const sql::TableDef& def = *sql::findTable(table->name);
      const server::PacketLayout layout = layoutOf(*table);
      for (std::size_t i = 0; i < table->packet.rows.size(); ++i) {
        if (unreadable(table->name, i + 1)) continue;
        const Row& row = table->packet.rows[i];
        if (!checkValues(*table, def, i + 1, row)) continue;
        try {
          server::DeltaApplier applier(m_db, def, layout, insertOf(*table, row),
                                       &transaction.history());
          const Row& checked = applier.delta().changes.front().newRow;
          if (def.name == "IMPOSTO") {
            // A missing invoice tax is only reported; the row is still written, and the recorded
            // problem keeps the transaction from being committed.
            checkInvoiceTax(applier, checked, i + 1);
            writeTax(applier, checked, i + 1, transaction);
          }
          else if (!m_refusedTaxes.count(applier.value(checked, "CDIMPOSTO").toString()))
            applier.insert(checked);  // the lists of a refused tax are not listed again
        } catch (const server::MethodError& e) {
          problem(table->name, i + 1, {}, e.what());
        }
      }
    }
  }

  // The electronic-invoice tax a tax names must exist: the consistency check does not look at
  // it, as the form's list offers only stored ones, but a file can name any.
  void checkInvoiceTax(const server::DeltaApplier& applier, const Row& row, std::size_t position) {
    const Variant code = applier.value(row, "CDIMPOSTONFE");
    // A blank code names no invoice tax, so there is nothing to look up.
    if (server::isBlank(code)) return;
    if (m_db.query("SELECT 1 FROM IMPOSTONFE WHERE CDIMPOSTONFE = :P_CDIMPOSTONFE",
                   {{"P_CDIMPOSTONFE", code}})
            .empty())
      problem("IMPOSTO", position, "CDIMPOSTONFE",
              "O imposto da nota fiscal eletrônica " + code.toString() +
                  " não existe; importe-o com --with-references ou cadastre-o antes.");
  }

  void writeTax(server::DeltaApplier& applier, const Row& row, std::size_t position,
                server::SaveTransaction& transaction) {
    const Variant tax = applier.value(row, "CDIMPOSTO");
    const std::optional<Row> stored = applier.storedRow(row, /*lock=*/true);
    if (!stored) {
      applier.insert(row);
      // The counts are of rows written inside the transaction, so a dry run reports what would be
      // added or replaced.
      ++m_result.added;
      return;
    }
    if (!m_options.replace) {
      problem("IMPOSTO", position, "CDIMPOSTO",
              "O imposto " + tax.toString() +
                  " já existe no banco; use --replace para substituí-lo com suas listas.");
      // Kept as text, the same form in which writeTaxes looks up the tax of each list row.
      m_refusedTaxes.insert(tax.toString());
      return;
    }
    applier.update(*stored, row);
    // All the lists are emptied, even those the file does not carry, so after a replacement the
    // tax has just the list rows of the file.
    for (const std::string& list : kTaxLists)
      server::deleteRecorded(m_db, transaction.history(), *sql::findTable(list),
                             "CDIMPOSTO = :P_CDIMPOSTO", {{"P_CDIMPOSTO", tax}});
    ++m_result.replaced;
  }

  // The errors of the consistency check on the taxes of the file, each at the row it names.
  void checkConsistency(const std::vector<rpc::DocumentTable>& tables) {
    // Joins the findings, which name a table and a key, back to file positions: a finding on the
    // key of BASECALC's fourth row is reported as "BASECALC linha 4: ".
    std::map<std::string, std::size_t> rowOfKey;  // "TABELA|key" -> position
    std::map<std::string, bool> fileTaxes;
    for (const rpc::DocumentTable& table : tables) {
      const sql::TableDef& def = *sql::findTable(table.name);
      const check::StoredTable stored(table.name, def.keyColumns,
                                      sql::ResultSet{table.packet.fields, table.packet.rows});
      for (std::size_t i = 0; i < stored.rows().size(); ++i) {
        rowOfKey.emplace(table.name + "|" + stored.key(stored.rows()[i]), i + 1);
        // HISTORICO rows are not imported, so a tax that appears only there does not count as one
        // of the file's.
        if (table.name != kHistoryTable)
          fileTaxes[stored.code(stored.rows()[i], "CDIMPOSTO")] = true;
      }
    }
    for (const check::Finding& finding : check::checkConsistency(m_db)) {
      // Errors of taxes outside the file were not brought by it and do not block the import;
      // findings below error severity are dropped.
      if (finding.severity != check::Severity::Error || !fileTaxes.count(finding.cdImposto))
        continue;
      const auto at = rowOfKey.find(finding.nmTabela + "|" + finding.dsChave);
      // The finding may concern a row that is not in the file; its message is then listed without
      // a place and still prevents the commit.
      if (at == rowOfKey.end())
        problem({}, 0, {}, finding.dsMensagem);
      else
        problem(finding.nmTabela, at->second, {}, finding.dsMensagem);
    }
  }

  sql::Connection& m_db;
  const ImportOptions& m_options;
  ImportResult m_result;
  // Row positions by table, counted from 1: rows the decoder complained about and rows that repeat
  // a key.
  std::map<std::string, std::vector<std::size_t>> m_unreadable;
  std::set<std::string> m_refusedTaxes;
  bool m_shapeProblem = false;  // a problem of the whole file or of a whole table
};

}  // namespace

// Faults of the text and MethodErrors raised for single rows come back as problems in the result;
// other exceptions pass through to the caller, with nothing committed if they arise before the
// commit.
ImportResult importRegister(sql::Connection& db, std::string_view document,
                            const ImportOptions& options) {
  return Importer(db, options).run(document);
}

}  // namespace ger::tools
