/*
 * Runs a lookup query and keeps its rows in memory as a data set. Changing an SQL text scans it
 * for parameter names, the caller sets their values, and opening binds them, takes the result from
 * the cache or the database, and converts it through the fields into m_rows. Posts and deletes
 * change only those rows; no SQL is sent for them. Closing empties the rows but keeps the
 * parameters and their values for the next run.
 */
#include "brv/ado_ib_query.h"

#include <algorithm>
#include <cctype>

#include "base/exceptions.h"
#include "base/sysutils.h"
#include "brv/cache_freshness.h"
#include "brv/local_cache.h"
#include "brv/shared_connection.h"
#include "dataset/field.h"
#include "sql/named_parameters.h"

namespace {

std::string bareName(std::string_view name) {
  if (!name.empty() && name[0] == ':') name.remove_prefix(1);
  return std::string(name);
}

}  // namespace

// Null is bound as null whatever the data type. Other values follow DataType: the text "12" under
// ftInteger is bound as the integer 12, while "abc" throws EConvertError. Dates pass unchanged,
// and an unlisted type is bound as text.
Variant TParam::BoundValue() const {
  if (Value.isNull()) return Value;
  if (DataType == "ftInteger" || DataType == "ftSmallint" || DataType == "ftWord" ||
      DataType == "ftLargeint") {
    return Variant(Value.toInt());
  }
  if (DataType == "ftFloat" || DataType == "ftCurrency" || DataType == "ftBCD") {
    return Variant(Value.toDouble());
  }
  if (DataType == "ftDateTime" || DataType == "ftDate") return Value;
  return Variant(Value.toString());
}

TADOIBQuery::TADOIBQuery(TComponent* owner) : TDataSet(owner) {
  for (TStrings* text : {&SQL.Default, &SQL.Oracle, &SQL.SQLServer, &SQL.InterBase}) {
    // A change to one text rescans all four, which is cheap because unchanged texts are not parsed
    // again.
    text->OnChange = [this] { addTextParameters(); };
  }
}

TADOIBQuery::~TADOIBQuery() {
  // Closing runs the data set's own teardown while the rows still exist.
  Close();
}

std::string TADOIBQuery::SqlText(ger::sql::DatabaseKind kind) const {
  // Neither SQLite nor PostgreSQL has a text of its own: both speak the default dialect.
  (void)kind;
  return SQL.Default.Text();
}

TParam* TADOIBQuery::FindParam(const std::string& name) {
  const std::string wanted = bareName(name);
  for (TParam& param : m_params) {
    if (SameText(param.Name, wanted)) return &param;
  }
  return nullptr;
}

TParam& TADOIBQuery::ParamByName(const std::string& name) {
  if (TParam* param = FindParam(name)) return *param;
  throw EDatabaseError("A consulta '" + this->Name + "' não tem o parâmetro '" + bareName(name) +
                       "'.");
}

// Parameters are only added here, never removed, so a value already set survives a change of text.
// The order of the texts must stay fixed, since m_scanned[i] remembers what was read from
// texts[i].
void TADOIBQuery::addTextParameters() {
  const TStrings* const texts[] = {&SQL.Default, &SQL.Oracle, &SQL.SQLServer, &SQL.InterBase};
  for (std::size_t i = 0; i < m_scanned.size(); ++i) {
    // Every Open checks again; a text is parsed only when it differs from the last one read.
    ScannedText& scanned = m_scanned[i];
    std::string text = texts[i]->Text();
    if (!scanned.read || text != scanned.text) {
      scanned.names = ger::sql::rewriteNamedParameters(text).names;
      scanned.text = std::move(text);
      scanned.read = true;
    }
    for (const std::string& name : scanned.names) {
      if (!FindParam(name)) {
        TParam param;
        param.Name = name;
        // Growing the vector can move its elements, so a pointer or reference obtained from
        // FindParam or ParamByName must not be kept across a change of text.
        m_params.push_back(std::move(param));
      }
    }
  }
}

ger::sql::Connection& TADOIBQuery::connection() const {
  return m_connection ? *m_connection : SharedConnection();
}

const Row& TADOIBQuery::storedRow(int index) const {
  return m_rows[static_cast<std::size_t>(index)];
}

int TADOIBQuery::storePost(int index, bool inserting, Row values) {
  if (ReadOnly) throw EDatabaseError("A consulta '" + Name + "' é somente para leitura.");
  if (inserting) {
    // An insert position outside the rows is pulled to the nearest end: with 3 rows, -1 becomes 0
    // and 7 becomes 3. The position really used is returned.
    const int position = std::clamp(index, 0, storedCount());
    m_rows.insert(m_rows.begin() + position, std::move(values));
    return position;
  }
  m_rows[static_cast<std::size_t>(index)] = std::move(values);
  return index;
}

void TADOIBQuery::storeDelete(int index) {
  if (ReadOnly) throw EDatabaseError("A consulta '" + Name + "' é somente para leitura.");
  m_rows.erase(m_rows.begin() + index);
}

// No earlier copy of a row is kept, so the old value is the current one; storedStatus likewise
// reports every row as unmodified.
Variant TADOIBQuery::storedOldValue(int index, int column) const {
  return m_rows[static_cast<std::size_t>(index)][static_cast<std::size_t>(column)];
}

TUpdateStatus TADOIBQuery::storedStatus(int) const { return TUpdateStatus::usUnmodified; }

// The new rows are built in a local vector and moved into m_rows as the last step, so an error on
// the way, such as a missing column or a failed conversion, leaves m_rows as it was.
void TADOIBQuery::openStorage() {
  ger::sql::Connection& db = connection();
  const std::string sql = SqlText(db.kind());
  if (sql.find_first_not_of(" \t\r\n") == std::string::npos) {
    throw EDatabaseError("A consulta '" + Name + "' não tem texto SQL.");
  }
  addTextParameters();
  ger::sql::Params params;
  params.reserve(m_params.size());
  // Values are converted before the cache is asked, so the lookup, the query and the store all use
  // the same bound values.
  for (const TParam& param : m_params) params.push_back({param.Name, param.BoundValue()});

  LocalCache& cache = SharedLocalCache();
  std::optional<ger::sql::ResultSet> cached;
  if (UseCache) {
    SharedCacheFreshness().BeforeLookup(cache, db);
    cached = cache.Find(sql, params);
  }
  ger::sql::ResultSet result = cached ? std::move(*cached) : db.query(sql, params);
  // The cache receives the result as the database returned it, before the fields below convert it.
  if (UseCache && !cached) cache.Store(sql, params, result);

  if (Fields().empty()) {
    for (const FieldDef& column : result.columns) createDefaultField(column);
  }
  // Persistent fields take their columns by name, in the fields' order.
  std::vector<int> columns;
  // columns[i] is the result column for Fields()[i]. Fields B, A over a result with columns A, B
  // give 1, 0; result columns without a field are dropped.
  for (TField* field : Fields()) {
    const int column = result.columnIndex(field->FieldName);
    if (column < 0) {
      throw EDatabaseError("A consulta '" + Name + "' não retornou a coluna '" +
                           field->FieldName + "'.");
    }
    columns.push_back(column);
  }
  std::vector<Row> rows;
  rows.reserve(result.rows.size());
  for (const Row& source : result.rows) {
    Row row;
    row.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      row.push_back(Fields()[i]->Convert(source[static_cast<std::size_t>(columns[i])]));
    }
    rows.push_back(std::move(row));
  }
  m_rows = std::move(rows);
}

void TADOIBQuery::closeStorage() { m_rows.clear(); }

bool TADOIBQuery::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "SQL.Default" || name == "SQL.Strings") {
    SQL.Default.Assign(value.asStrings());
  } else if (name == "SQL.Oracle") {
    SQL.Oracle.Assign(value.asStrings());
  } else if (name == "SQL.SQLServer") {
    SQL.SQLServer.Assign(value.asStrings());
  } else if (name == "SQL.InterBase") {
    SQL.InterBase.Assign(value.asStrings());
  } else if (name == "ReadOnly") {
    ReadOnly = value.asBoolean();
  } else if (name == "Params") {
    for (const DesignProperties& item : value.items) {
      TParam param;
      for (const auto& [property, v] : item) {
        if (property == "Name") param.Name = bareName(v.asString());
        else if (property == "DataType") param.DataType = v.asString();
        else if (property == "ParamType") param.ParamType = v.asString();
        else if (property == "Size") param.Size = static_cast<int>(v.asInteger());
        else if (property == "Value") param.Value = Variant(v.asString());
        else return false;
      }
      if (param.Name.empty()) return false;
      // A design entry replaces the whole parameter of that name, including one that an SQL text
      // had added with default types. If the entries load before the text, the scan finds the
      // names present and leaves them alone, so either order works.
      if (TParam* existing = FindParam(param.Name)) *existing = std::move(param);
      else m_params.push_back(std::move(param));
    }
  } else {
    return TDataSet::SetDesignProperty(name, value);
  }
  return true;
}
