/*
 * Holds the register's tables as constant data and derives from it the column lookups, the checks
 * on values and the SQL that creates the tables. The data is built once, on first use, and shared
 * read-only after that. Beside each table stands a map from upper-case column name to position,
 * which is found through the table's address. Callers therefore keep the pointers and references
 * that findTable and schema return, because a copied table falls back to a scan. Creation walks
 * the same list in order, asks the dialect for each column type and installs the change counters
 * before it commits.
 */
#include "sql/schema.h"

#include <cstdlib>
#include <unordered_map>

#include "base/sysutils.h"
#include "sql/change_counters.h"
#include "sql/connection.h"
#include "sql/dialect.h"
#include "sql/transaction.h"

namespace ger::sql {

namespace {

// The size matters to valueProblem only for strings, where 0 (kUnboundedText) lifts the limit;
// numbers and dates just carry 0.
ColumnDef str(const char* name, int size) { return {name, FieldType::String, size}; }
ColumnDef num(const char* name) { return {name, FieldType::Float, 0}; }
ColumnDef date(const char* name) { return {name, FieldType::DateTime, 0}; }

bool sameName(const std::string& a, const std::string& b) {
  return SameText(a, b);
}

// Folds ASCII letters only, independent of the locale. The index keys and the names looked up both
// pass through here, so the result must match what sameName treats as equal, or indexed and
// scanned tables would answer differently.
std::string upperName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

using ColumnIndex = std::unordered_map<std::string, std::size_t>;
// Declared ahead because TableDef::findColumn calls it before the indexed schema is defined below;
// both unnamed namespace blocks are one and the same.
const ColumnIndex* columnIndexOf(const TableDef* table);

// The tax record: every stored field of the register's tax data set, in its order (the names
// the server derives by joins are not stored), then the assessment group.
TableDef impostoTable() {
  return {"IMPOSTO",
          {str("CDIMPOSTO", 2),        str("CDFORNECED", 21),     str("IDTPIJURFORN", 1),
           str("NRINSJURFORN", 20),    str("NMIMPOSTO", 30),      str("CDOFICIMPO", 10),
           str("SGIMPOSTO", 10),       str("IDCONSISTENT", 1),    str("IDTIPCONTAB", 1),
           str("IDPRODNOTA", 1),       str("IDGERCNTPAGIMP", 1),  str("IDUTMUNIORIG", 1),
           str("IDUTUFORIG", 1),       str("IDUTUFDEST", 1),      str("IDTRATIMPO", 1),
           str("CDLUCROPRESUMI", 2),   str("IDUTALIQTPOPER", 1),  str("IDUTFAIXVLR", 1),
           str("IDUTPARCDED", 1),      str("IDUTREDUBC", 1),      str("CDCCTBLDESP", 20),
           str("CDCCTBLPASS", 20),     str("IDORGARRECAD", 1),    str("CDCCTBLATIV", 20),
           str("CDCCTBLDADM", 20),     str("IDDESCRFONTE", 1),    str("IDPREIMPENTR", 1),
           str("CDIMPOSTRIB", 2),      str("CDTPCTPAGAR", 6),     str("IDFORMAPUR", 1),
           str("IDTPIMPOSFIS", 1),     str("IDVRIMPSTRIB", 1),    str("IDUTVRMENSBC", 1),
           num("VRMINBASECAL"),        str("IDGRUPFISSRV", 1),    str("IDACRPRODENTRNF", 20),
           str("CDIMPCARGATRIB", 2),   str("CDAJUCTPAG", 4),      str("IDUTVLRQTDEIMPO", 1),
           str("CDTPBAIXAPAG", 2),     num("VRALIQPRES"),         num("VRPERCADICIR"),
           num("VRALIQIMPLCPR"),       num("VRLIMADICLCPR"),      str("CDTIPOPERFATU", 500),
           str("IDUTFORMPADIMP", 1),   str("IDIMPVALIDASPED", 1), str("ID1UTREDUBC", 1),
           str("IDATUCCTBITIMP", 1),   str("CDTRIBISSQN", 1),     str("CDIMPOSTONFE", 2),
           str("IDDESONERAIMPO", 1),   str("CDAJUCTREC", 4),      str("IDCONTAIMPADIC", 1),
           str("IDMODBCNFE", 1),       str("IDMODBCSTNFE", 1),    str("IDIMPORECUP", 1),
           str("IDUTVRPAUTA", 1),      str("IDUTILPVRIMPBC", 1),  str("IDAPUIMPGERESN", 1),
           str("IDUTRANGEMB", 1),      str("IDCONSPARFISIP", 1),  str("IDCONSVRIMPAG", 1),
           str("CDIMPOSREGNORMA", 2),  num("NRDIAVENCGUIA"),      num("VRMAXIMP"),
           str("IDCONTAPAGGUIA", 1),   str("IDCALCBCMENSDIA", 1), str("IDNFFORAPERAPU", 1),
           num("VRMINIMP"),            date("DTINIREFSEMPER"),    str("CDIMPOBASERET", 2),
           str("IDPERALIQDIFXML", 1),  str("DSESTCALCDIFAL", 500), str("DSESTDIFALDENT", 500),
           str("IDGERVRDADOSADIC", 1), str("DSVRDADOSADICTPOP", 500), str("IDCALCSEPARADO", 1),
           str("IDTPINFODADOSADIC", 1), str("DSBASELEGALDADOSADIC", 200),
           str("CDIMPOSAPUR", 2)},
          {"CDIMPOSTO"}};
}

// The order is the creation order, and IMPOSTO must stay first: createSchema recognises a newly
// created IMPOSTO by finding it at the front of its list of created tables, and adds the index on
// CDIMPOSAPUR only then.
std::vector<TableDef> buildSchema() {
  return {
      impostoTable(),
      {"ENCARGO", {str("CDENCARGO", 2), str("NMENCARGO", 20)}, {"CDENCARGO"}},
      {"EMPRESA", {str("CDEMPRESA", 2), str("NMEMPRESA", 40)}, {"CDEMPRESA"}},
      {"FORNECEDOR",
       {str("CDFORNECED", 21), str("IDTPIJURFORN", 1), str("NRINSJURFORN", 20),
        str("NMRAZSOCFORN", 40)},
       {"CDFORNECED"}},
      {"CONTCTBL", {str("CDCONTCTBL", 20), str("NMCONTCTBL", 40), str("CDNVCONTCTBL", 1)},
       {"CDCONTCTBL"}},
      {"TIPOCTPAGAR", {str("CDTPCTPAGAR", 6), str("DSTPCTPAGAR", 40)}, {"CDTPCTPAGAR"}},
      {"TIPOBAIXAPAG", {str("CDTPBAIXAPAG", 2), str("NMTPBAIXAPAG", 50)}, {"CDTPBAIXAPAG"}},
      {"TIPOOPERAC",
       {str("IDENTRSAIDOP", 1), str("CDTIPOOPER", 2), str("NMTIPOOPER", 30),
        str("IDNFPRESTSERV", 1), str("IDUTILNFSE", 1)},
       {"IDENTRSAIDOP", "CDTIPOOPER"}},
      {"ESTADO", {str("SGESTADO", 2), str("NMESTADO", 30), str("CDPAIS", 4)},
       {"CDPAIS", "SGESTADO"}},
      {"BASECALC",
       {str("CDENCARGO", 2), str("CDIMPOBCALC", 2), str("CDCFOPIMPO", 3), str("CDCSTIMPO", 2),
        str("CDFISCIMPO", 1), str("CDIMPOSTO", 2), str("IDTIPOBCALC", 1),
        str("NRSEQUBCALC", 4), str("IDTRATIMPOBC", 1), str("IDIMPOXMLBC", 1),
        str("CDEMPRESABC", 2)},
       {"CDIMPOSTO", "NRSEQUBCALC"}},
      {"BASECALCTPOPER",
       {str("IDENTRSAIDOP", 1), str("CDTIPOOPER", 2), str("CDIMPOSTO", 2),
        str("NRSEQBCALTPOP", 2), str("CDIMPOBCALC", 2), str("CDCFOPIMPOTPOP", 3),
        str("CDCSTIMPOTPOP", 2), str("CDFISCIMPOTPOP", 1), str("IDTRATIMPOBCTPOP", 1),
        str("IDIMPOXMLBCTP", 1), str("CDEMPRESABCTP", 2)},
       {"IDENTRSAIDOP", "CDTIPOOPER", "CDIMPOSTO", "NRSEQBCALTPOP"}},
      {"CCTBIMPFORN",
       {str("CDIMPOSTO", 2), str("IDTPIJURIMPO", 1), str("CDCCTBATIVIF", 20),
        str("CDCCTBDADMIF", 20), str("CDCCTBPASSIF", 20), str("CDCCTBDESPIF", 20)},
       {"CDIMPOSTO", "IDTPIJURIMPO"}},
      {"IMPOSEMPRE",
       {str("CDIMPOSTO", 2), str("CDEMPRESA", 2), str("IDCONIMPENT", 1),
        str("IDUTILREGESP", 1), num("VRALIQREGESP")},
       {"CDIMPOSTO", "CDEMPRESA"}},
      {"TIPOAJUSTECT", {str("IDRECPAG", 1), str("CDAJUSTE", 4), str("DSAJUSTE", 40)},
       {"IDRECPAG", "CDAJUSTE"}},
      {"REGRAFISCAL", {str("CDREGRAFISC", 10), str("CDIMPOSTO", 2), str("IDUTRANGEMB", 1)},
       {"CDREGRAFISC"}},
      // One row of general parameters: a table without a key.
      {"PARAMGERAL", {str("CDPICTCFOP", 20)}, {}},
      {"IMPOSTONFE", {str("CDIMPOSTONFE", 2), str("SGIMPOSTONFE", 10)}, {"CDIMPOSTONFE"}},
      // The history of changes: one row per record a save inserted, changed or deleted.
      {"HISTORICO",
       {{"IDHISTORICO", FieldType::Integer, 0}, date("DTHISTORICO"), str("NMUSUARIO", 40),
        str("NMTABELA", 20), str("CDIMPOSTO", 2), str("DSCHAVE", 200), str("IDOPERACAO", 1),
        str("DSALTERACAO", kUnboundedText)},
       {"IDHISTORICO"}},
  };
}

// True when strtod consumes the whole text: "12.5" ends at the terminator and passes, "12abc"
// stops at the a and fails. Empty text needs its own test, since strtod would consume nothing and
// still point at a terminator.
bool isNumberText(const std::string& text) {
  if (text.empty()) return false;
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

}  // namespace

const ColumnDef* TableDef::findColumn(const std::string& column) const {
  // The tables of the schema are looked up by name (deltas name every column of a row); any
  // other table is scanned.
  if (const ColumnIndex* index = columnIndexOf(this)) {
    // The map gives a position in this table's own columns, so the pointer returned lives as long
    // as the schema does. A miss is final and does not go on to the scan.
    const auto it = index->find(upperName(column));
    return it == index->end() ? nullptr : &columns[it->second];
  }
  for (const ColumnDef& def : columns) {
    if (sameName(def.name, column)) return &def;
  }
  return nullptr;
}

// A table without key columns, such as PARAMGERAL, answers false for any name, so valueProblem
// accepts null in all its columns.
bool TableDef::isKey(const std::string& column) const {
  for (const std::string& key : keyColumns) {
    if (sameName(key, column)) return true;
  }
  return false;
}

namespace {

// The schema's tables with, for each, its column positions by upper-case name.
struct IndexedSchema {
  // Must be declared before indexes: members are initialised in declaration order, and the
  // initialiser below reads the finished tables. indexes[t] belongs to tables[t].
  std::vector<TableDef> tables = buildSchema();
  std::vector<ColumnIndex> indexes = [this] {
    std::vector<ColumnIndex> out(tables.size());
    for (std::size_t t = 0; t < tables.size(); ++t) {
      for (std::size_t c = 0; c < tables[t].columns.size(); ++c) {
        // If a name occurred twice, emplace would keep the first position, the same column the
        // scan would return.
        out[t].emplace(upperName(tables[t].columns[c].name), c);
      }
    }
    return out;
  }();
};

const IndexedSchema& indexedSchema() {
  // A local static is initialised on the first call, even when several threads arrive together.
  // Being const, the vectors never reallocate, so addresses into them remain valid for lookups by
  // pointer.
  static const IndexedSchema indexed;
  return indexed;
}

// Recognises a schema table by its address, not its name. The distance from the first table is its
// place in indexes: the third table gives 2. A copy or a table built elsewhere lies outside the
// range and gets nullptr.
const ColumnIndex* columnIndexOf(const TableDef* table) {
  const IndexedSchema& indexed = indexedSchema();
  const TableDef* first = indexed.tables.data();
  if (table < first || table >= first + indexed.tables.size()) return nullptr;
  return &indexed.indexes[static_cast<std::size_t>(table - first)];
}

}  // namespace

const std::vector<TableDef>& schema() { return indexedSchema().tables; }

// Returns a pointer into the shared schema, so a following findColumn on it uses the index.
const TableDef* findTable(const std::string& table) {
  for (const TableDef& def : schema()) {
    if (sameName(def.name, table)) return &def;
  }
  return nullptr;
}

const ColumnDef* findColumn(const std::string& table, const std::string& column) {
  const TableDef* def = findTable(table);
  return def ? def->findColumn(column) : nullptr;
}

// Counts the bytes that start a character: "ação" has 6 bytes, 2 of them continuation bytes, and
// gives 4. The text is not checked for being valid UTF-8.
std::size_t utf8Length(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;  // continuation bytes do not count
  return count;
}

std::string missingKeyProblem(const TableDef& table, const std::string& column) {
  return "O campo chave " + column + " de " + table.name + " deve ser informado.";
}

std::string valueProblem(const TableDef& table, const ColumnDef& column, const Variant& value) {
  const std::string where = " (campo " + column.name + " de " + table.name + ")";
  // Null is settled before the type is looked at, so the cases below can rely on a value being
  // present.
  if (value.isNull()) {
    return table.isKey(column.name) ? missingKeyProblem(table, column.name) : std::string();
  }
  switch (column.type) {
    case FieldType::String: {
      // Text is measured in characters, so "São" fits a column of 3 although it takes 4 bytes.
      // Other types are measured by the text they convert to.
      const std::size_t length =
          value.type() == VarType::String ? utf8Length(value.string()) : value.toString().size();
      if (column.size != kUnboundedText && length > static_cast<std::size_t>(column.size))
        return "Valor com " + std::to_string(length) + " caracteres excede o tamanho máximo de " +
               std::to_string(column.size) + where + ".";
      return {};
    }
    case FieldType::Integer:
    case FieldType::Float:
      // Integer and Float columns share one rule, so 1.5 is accepted for either. A Boolean or a
      // DateTime is refused.
      if (value.type() == VarType::Integer || value.type() == VarType::Float) return {};
      if (value.type() == VarType::String && isNumberText(value.string())) return {};
      return "O valor \"" + value.toString() + "\" não é um número" + where + ".";
    case FieldType::DateTime:
      if (value.type() == VarType::DateTime) return {};
      if (value.type() == VarType::String) {
        try {
          // Called only to see whether it throws; the parsed date is discarded. A failure of any
          // kind leaves the try block and reaches the refusal below. Plain numbers are refused as
          // dates too.
          IsoToDateTime(value.string());
          return {};
        } catch (...) {
        }
      }
      return "O valor \"" + value.toString() + "\" não é uma data válida" + where + ".";
  }
  return {};
}

// For ENCARGO this gives CREATE TABLE IF NOT EXISTS ENCARGO (CDENCARGO type NOT NULL, NMENCARGO
// type, PRIMARY KEY (CDENCARGO)), with each type supplied by the dialect. Names are written
// unquoted, so PostgreSQL folds them to lower case.
std::string createTableSql(const TableDef& table, const Dialect& dialect) {
  std::string sql = "CREATE TABLE IF NOT EXISTS " + table.name + " (";
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const ColumnDef& column = table.columns[i];
    sql += (i ? ", " : "") + column.name + " " + dialect.columnType(column.type, column.size);
    // Stated explicitly because SQLite otherwise admits nulls in most primary keys.
    if (table.isKey(column.name)) sql += " NOT NULL";
  }
  // The key follows the order of keyColumns, not that of the columns: ESTADO lists SGESTADO first
  // but is keyed by CDPAIS, SGESTADO. Without key columns the clause is left out, as empty
  // parentheses would be a syntax error.
  if (!table.keyColumns.empty()) {
    sql += ", PRIMARY KEY (";
    for (std::size_t i = 0; i < table.keyColumns.size(); ++i)
      sql += (i ? ", " : "") + table.keyColumns[i];
    sql += ")";
  }
  sql += ")";
  return sql;
}

std::vector<std::string> createSchema(Connection& connection) {
  std::vector<std::string> created;
  Transaction transaction(connection);
  for (const TableDef& table : schema()) {
    // IF NOT EXISTS alone would not tell whether the table was new; this test keeps existing
    // tables out of the returned list.
    if (connection.tableExists(table.name)) continue;
    connection.execute(createTableSql(table, connection.dialect()));
    created.push_back(table.name);
  }
  // Members of an assessment group are looked up by their group.
  if (!created.empty() && created.front() == "IMPOSTO")
    connection.execute("CREATE INDEX IF NOT EXISTS IMPOSTO_CDIMPOSAPUR ON IMPOSTO (CDIMPOSAPUR)");
  // Databases made before the counters get them here too.
  installChangeCounters(connection);
  // Comes last so that tables, index and counters take effect together; the names are returned
  // only once the commit has succeeded.
  transaction.commit();
  return created;
}

}  // namespace ger::sql
