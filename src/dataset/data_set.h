#pragma once
// TDataSet: a cursor over records with the platform's states, events and notifications.
// It owns the current-record buffer, navigation, fields, locate and the data-source plumbing;
// where the records live is left to the derived class (TClientDataSet keeps them in memory).

#include <functional>
#include <string>
#include <vector>

#include "base/component.h"
#include "base/data_packet.h"
#include "base/variant.h"
#include "dataset/data_set_types.h"
#include "dataset/field_name_index.h"

class TDataSource;
class TField;

class TDataSet : public TComponent {
 public:
  COMPONENT_CLASS(TDataSet, TComponent)
  explicit TDataSet(TComponent* owner = nullptr);
  ~TDataSet() override;

  using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeInsert, OnNewRecord, AfterInsert;
  TDataSetNotifyEvent BeforeEdit, AfterEdit;
  TDataSetNotifyEvent BeforePost, AfterPost;
  TDataSetNotifyEvent BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete;
  TDataSetNotifyEvent BeforeScroll, AfterScroll;

  TDataSetState State() const { return m_state; }
  bool Active() const { return m_state != TDataSetState::dsInactive; }
  void SetActive(bool active) { active ? Open() : Close(); }
  // BeforeOpen, the storage filled, browse state, AfterOpen, AfterScroll. If BeforeOpen or the
  // storage raises, the data set stays closed, without fields made for an opening.
  void Open();
  // Closing drops an edit silently, as the platform does, and the fields made for the opening.
  void Close();
  // Whether a field was written since the current edit or insert began.
  bool Modified() const { return m_modified; }

  // Insert before the current record / append after the last. BeforeInsert may abort; the
  // insert is framed by BeforeScroll (after BeforeInsert) and AfterScroll (after AfterInsert).
  void Insert();
  void Append();
  // Edit the current record; on an empty data set this inserts; in edit or insert it does nothing.
  void Edit();
  // Controls write their pending text, BeforePost (raising keeps the state and values), store.
  void Post();
  // BeforeCancel, AfterCancel; an inserted row's cancel is also a scroll (BeforeScroll after
  // BeforeCancel, AfterScroll after AfterCancel).
  void Cancel();
  // Deletes the current record (cancels a pending insert instead).
  void Delete();
  // Posts a modified edit or insert, cancels an untouched one. Every cursor move calls it.
  void CheckBrowseMode();
  // Data links write their pending text into the fields.
  void UpdateRecord();

  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // Moves by up to distance records; returns how many it moved (negative backwards).
  int MoveBy(int distance);
  bool Bof() const { return m_bof; }
  bool Eof() const { return m_eof; }
  // No record and none being inserted.
  bool IsEmpty() const;
  int RecordCount() const;
  // 1-based number of the current record; -1 when there is none or one is being inserted.
  int RecNo() const;
  void SetRecNo(int recNo);
  // The current record's place among the records as a grid lists them (0-based): a pending
  // insert's place while inserting, -1 when there is no record.
  int ActiveRow() const { return m_state == TDataSetState::dsInsert ? m_insertIndex : m_recNo; }

  const std::vector<TField*>& Fields() const { return m_fields; }
  // Changes whenever a field comes or goes; no two data sets (even one made where another was
  // freed) share a value, so a remembered pair of data set and generation names one field list.
  unsigned long FieldsGeneration() const { return m_fieldsGeneration; }
  int FieldCount() const { return static_cast<int>(m_fields.size()); }
  // Without regard to case. FieldByName raises EDatabaseError for a missing field.
  TField* FindField(const std::string& fieldName) const;
  TField* FieldByName(const std::string& fieldName) const;
  // The definitions of the fields, in order (as a packet or delta carries them).
  std::vector<FieldDef> FieldDefs() const;

  // Moves to the first record whose fields ("A;B") hold the values; false leaves the cursor.
  bool Locate(const std::string& keyFields, const std::vector<Variant>& keyValues,
              TLocateOptions options = {});
  bool Locate(const std::string& keyFields, const Variant& keyValue, TLocateOptions options = {}) {
    return Locate(keyFields, std::vector<Variant>{keyValue}, options);
  }

  // Counted. While disabled, data sources and their links hear nothing; the last
  // EnableControls sends one state notification if the state differs and one data change.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return m_disableCount > 0; }

  // The change-log status of the current record (usInserted while inserting).
  TUpdateStatus UpdateStatus() const;

  // Makes the value of row `index` (0-based, in cursor order) what the fields read, for as long
  // as the returned guard lives; used to draw the rows of a grid other than the current one.
  class RowPeek {
   public:
    RowPeek(const TDataSet& dataSet, int index);
    ~RowPeek();
    RowPeek(const RowPeek&) = delete;
    RowPeek& operator=(const RowPeek&) = delete;

   private:
    const TDataSet& m_dataSet;
    const Row* m_previous;
  };

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void InsertDesignChild(TComponent* child) override;

  // Plumbing for TField and TDataSource. The reference holds until the record or its values
  // change.
  const Variant& fieldValue(const TField* field) const;
  void setFieldValue(TField* field, const Variant& value);
  Variant fieldOldValue(const TField* field) const;
  void attachField(TField* field);
  void detachField(TField* field);
  void attachDataSource(TDataSource* source);
  void detachDataSource(TDataSource* source);

 protected:
  // Record storage, in cursor order. Indexes are 0-based.
  virtual int storedCount() const = 0;
  virtual const Row& storedRow(int index) const = 0;
  // Stores an edited record (inserting false: replaces record `index`) or a new one (inserted
  // before `index`; index == storedCount() appends). Returns the record's index afterwards.
  virtual int storePost(int index, bool inserting, Row values) = 0;
  virtual void storeDelete(int index) = 0;
  virtual Variant storedOldValue(int index, int column) const = 0;
  virtual TUpdateStatus storedStatus(int index) const = 0;
  // Fills the storage when the data set opens (fields may be created here); empties it on close.
  virtual void openStorage() = 0;
  virtual void closeStorage() = 0;

  // Fields created for the data set by openStorage (deleted again on close).
  TField* createDefaultField(const FieldDef& def);
  bool hasDefaultFields() const { return !m_defaultFields.empty(); }
  // Whether a reload keeps the fields made for the current opening (the new content has the
  // same fields, so controls and columns bound to them stay bound) or drops them.
  enum class DefaultFields { Drop, Keep };
  // Close, then Open, as one reload. A refused opening drops the kept fields all the same.
  void reopen(DefaultFields defaults);
  void dataEvent(TDataEvent event, TField* field = nullptr);
  // After the storage changed as a whole: move to `index` (clamped) and tell the links.
  void resync(int index);
  int currentIndex() const { return m_recNo; }
  // Runs an event handler if set.
  void fire(const TDataSetNotifyEvent& event) {
    if (event) event(this);
  }

 private:
  void close(DefaultFields defaults);
  void dropDefaultFields();
  void setState(TDataSetState state);
  void beginInsert(bool append);
  void checkActive() const;
  void checkEditing(const TField* field) const;
  void checkRequiredFields() const;
  bool matches(int index, const std::vector<TField*>& fields, const std::vector<Variant>& values,
               TLocateOptions options) const;

  TDataSetState m_state = TDataSetState::dsInactive;
  std::vector<TField*> m_fields;
  std::vector<TField*> m_defaultFields;
  std::vector<TDataSource*> m_sources;
  int m_recNo = -1;       // current record, -1 when empty
  int m_insertIndex = -1; // where a pending insert will be stored
  Row m_buffer;           // the record being edited or inserted
  bool m_modified = false;
  bool m_bof = true;
  bool m_eof = true;
  int m_disableCount = 0;
  TDataSetState m_disableState = TDataSetState::dsInactive;
  bool m_fieldsReplacedWhileDisabled = false;
  mutable const Row* m_peek = nullptr;
  // Lookups by name (built on first use, dropped when the fields change).
  mutable FieldNameIndex m_fieldNames;
  unsigned long m_fieldsGeneration;
  void fieldsChanged();
};

// Whether the data set is being edited: in edit or insert state.
inline bool IsEditing(const TDataSet& dataSet) { return IsEditState(dataSet.State()); }
