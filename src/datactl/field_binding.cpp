#include "datactl/field_binding.h"

#include "base/design_loader.h"
#include "dataset/data_source.h"

bool FieldBinding::setDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "DataSource") {
    m_dataSourceName = value.asString();
    return true;
  }
  if (name == "DataField") {
    // Bound once the data source is known, so that the field is looked up only then.
    m_dataFieldName = value.asString();
    return true;
  }
  return false;
}

void FieldBinding::loaded(const TComponent& control) {
  if (!m_dataSourceName.empty()) {
    link.SetDataSource(ResolveReferenceAs<TDataSource>(control, "DataSource", m_dataSourceName));
  }
  if (!m_dataFieldName.empty()) link.SetFieldName(m_dataFieldName);
}
