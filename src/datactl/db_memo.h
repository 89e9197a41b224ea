/*
 * Pending text lives in the binding's link: a change marks it, UpdateDataLink has it written to
 * the field, and AfterExit drops what is left and shows the field again.
 */
#pragma once
// TDBMemo: a multi-line edit of its field's text.

#include "datactl/edit_field_sync.h"
#include "datactl/field_binding.h"
#include "ui/memo.h"

class TDBMemo : public TMemo {
 public:
  COMPONENT_CLASS(TDBMemo, TMemo)
  explicit TDBMemo(TComponent* owner);

  TDataSource* DataSource() const { return m_binding.DataSource(); }
  void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
  const std::string& DataField() const { return m_binding.DataField(); }
  void SetDataField(const std::string& name) { m_binding.SetDataField(name); }
  TField* Field() const { return m_binding.Field(); }

  bool CanModify() const override { return m_sync.canModify(ReadOnly); }
  void Change() override;
  void UpdateDataLink() override { m_binding.link.UpdateRecord(); }
  void AfterExit() override { m_binding.link.Reset(); }

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void Loaded() override;

 private:
  // Declared before m_sync because the EditFieldSync constructor sets callbacks on this binding's
  // link, which must already exist.
  FieldBinding m_binding;
  EditFieldSync m_sync;
};
