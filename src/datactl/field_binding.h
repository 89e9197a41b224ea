#pragma once
// FieldBinding: the DataSource / DataField pair every data-aware control carries, with its
// field data link. The design gives the data source by name; Loaded() resolves it.

#include <string>

#include "base/design_value.h"
#include "datactl/field_data_link.h"

class TComponent;
class TDataSource;

class FieldBinding {
 public:
  TDataSource* DataSource() const { return link.DataSource(); }
  void SetDataSource(TDataSource* source) { link.SetDataSource(source); }
  const std::string& DataField() const { return link.FieldName(); }
  void SetDataField(const std::string& name) { link.SetFieldName(name); }
  TField* Field() const { return link.Field(); }

  // Takes DataSource and DataField; false for any other property.
  bool setDesignProperty(const std::string& name, const DesignValue& value);
  // Resolves the designed data source among the control's owner's components.
  void loaded(const TComponent& control);

  // Mutable: const questions of a control (may it be modified?) may auto-edit the data set.
  mutable TFieldDataLink link;

 private:
  std::string m_dataSourceName;
  std::string m_dataFieldName;
};
