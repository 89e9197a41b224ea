#pragma once
// TADOIBQuery: a lookup query of the suite. It keeps one SQL text per database kind (Default,
// Oracle, SQLServer, InterBase), named ":P_X" parameters, and the rows of its last run as a
// data set that data sources show. Values reach the database only as bound parameters.

#include <array>
#include <string>
#include <vector>

#include "base/strings.h"
#include "dataset/data_set.h"
#include "sql/connection.h"

// One named parameter of a query.
class TParam {
 public:
  std::string Name;                     // without the colon: "P_CDIMPOSTO"
  std::string DataType = "ftString";    // ftString, ftInteger, ftSmallint, ftFloat, ftDateTime
  std::string ParamType = "ptInput";
  int Size = 0;
  // The value bound at the next Open; null until set.
  Variant Value;

  std::string AsString() const { return Value.toString(); }
  void SetAsString(const std::string& text) { Value = Variant(text); }
  bool IsNull() const { return Value.isNull(); }
  void Clear() { Value = Variant(); }
  // The value as it is bound: converted to the parameter's data type.
  Variant BoundValue() const;
};

class TADOIBQuery : public TDataSet {
 public:
  COMPONENT_CLASS(TADOIBQuery, TDataSet)
  explicit TADOIBQuery(TComponent* owner = nullptr);
  ~TADOIBQuery() override;

  // The SQL texts per database kind. Changing a text adds the parameters it names.
  struct SqlTexts {
    TStrings Default;
    TStrings Oracle;
    TStrings SQLServer;
    TStrings InterBase;
  };
  SqlTexts SQL;

  // The text run on a database kind: SQLite and PostgreSQL both run Default.
  std::string SqlText(ger::sql::DatabaseKind kind) const;

  std::vector<TParam>& Params() { return m_params; }
  const std::vector<TParam>& Params() const { return m_params; }
  // Without regard to case, with or without the colon. Raises EDatabaseError for a name the
  // query does not have.
  TParam& ParamByName(const std::string& name);
  TParam* FindParam(const std::string& name);

  // The data set that feeds data sources: the query's own rows.
  TDataSet* Query() { return this; }

  // The database the query runs on; nullptr (the default) is the shared connection.
  void SetConnection(ger::sql::Connection* connection) { m_connection = connection; }
  // Whether results are kept in (and answered from) the local lookup cache.
  bool UseCache = true;
  bool ReadOnly = false;

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 protected:
  int storedCount() const override { return static_cast<int>(m_rows.size()); }
  const Row& storedRow(int index) const override;
  int storePost(int index, bool inserting, Row values) override;
  void storeDelete(int index) override;
  Variant storedOldValue(int index, int column) const override;
  TUpdateStatus storedStatus(int index) const override;
  void openStorage() override;
  void closeStorage() override;

 private:
  // Adds a parameter for every name the SQL texts use that the query does not have yet.
  void addTextParameters();
  ger::sql::Connection& connection() const;

  // The parameter names each SQL text uses, kept with the text they were read from.
  struct ScannedText {
    std::string text;
    std::vector<std::string> names;
    bool read = false;
  };

  std::vector<TParam> m_params;
  std::array<ScannedText, 4> m_scanned;
  std::vector<Row> m_rows;
  ger::sql::Connection* m_connection = nullptr;
};
