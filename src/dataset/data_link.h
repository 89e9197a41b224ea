#pragma once
// TDataLink: what a data-aware control uses to hear of its data source's data set and to write
// into it. Derived links override the notifications they care about.

#include "dataset/data_set_types.h"

class TDataSet;
class TDataSource;
class TField;

class TDataLink {
 public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return m_source; }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const;
  // The source is enabled and its data set open.
  bool Active() const { return m_active; }
  // Active, not read-only, and the data set in edit or insert.
  bool Editing() const { return m_editing; }
  bool ReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool readOnly);

  // Puts the data set into edit when the data source auto-edits; true when it is editing.
  virtual bool Edit();
  // Asks the control for its pending text; the control's own write does not refresh it.
  void UpdateRecord();
  bool Updating() const { return m_updating; }

  // Called by the data source.
  void dataEvent(TDataEvent event, TField* field);
  // The source or its data set is going away (an owner being destroyed): the link becomes
  // inactive without calling back its control.
  void deactivateSilently();

 protected:
  virtual void ActiveChanged() {}
  virtual void EditingChanged() {}
  // A field (or, with nullptr, the whole record) changed.
  virtual void RecordChanged(TField* /*field*/) {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled() { DataSetChanged(); }
  virtual void LayoutChanged() { DataSetChanged(); }
  // Write pending control text into the fields.
  virtual void UpdateData() {}
  // The link was made inactive silently: forget what points into the data set.
  virtual void Forget() {}

 private:
  void updateState();

  TDataSource* m_source = nullptr;
  bool m_active = false;
  bool m_editing = false;
  bool m_readOnly = false;
  bool m_updating = false;
};
