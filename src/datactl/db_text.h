/*
 * Forwards the data source and field name to a FieldBinding, whose link drives the caption.
 */
#pragma once
// TDBText: a label showing its field's display text.

#include "datactl/field_binding.h"
#include "ui/label.h"

class TDBText : public TLabel {
 public:
  COMPONENT_CLASS(TDBText, TLabel)
  explicit TDBText(TComponent* owner);

  TDataSource* DataSource() const { return m_binding.DataSource(); }
  void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
  const std::string& DataField() const { return m_binding.DataField(); }
  void SetDataField(const std::string& name) { m_binding.SetDataField(name); }
  TField* Field() const { return m_binding.Field(); }

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void Loaded() override;

 private:
  // Designed names wait in this binding until Loaded; setting DataSource or DataField from code
  // reaches the link at once.
  FieldBinding m_binding;
};
