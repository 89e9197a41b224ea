#pragma once
// TClientDataSet: a data set held in memory, loaded from a data packet, with a change log
// (per-record update status, delta, merge, cancel) and an optional sort order.

#include <optional>
#include <string>
#include <vector>

#include "dataset/data_set.h"

class TClientDataSet : public TDataSet {
 public:
  COMPONENT_CLASS(TClientDataSet, TDataSet)
  explicit TClientDataSet(TComponent* owner = nullptr);
  ~TClientDataSet() override;

  // Replaces the whole content and the change log with the packet: the data set is (re)opened
  // on its first record. Persistent fields take their columns by name (a missing one raises
  // before anything changes); without persistent fields the packet's fields are used. A packet
  // passed as a temporary is moved in rather than copied.
  void SetData(DataPacket packet);
  // The current records in cursor order, pending changes included.
  DataPacket Data() const;
  // Opens the data set empty over its persistent fields.
  void CreateDataSet();

  // Number of records with a pending change (inserted, modified or deleted).
  int ChangeCount() const;
  // The pending changes in the order they were made; old rows are the rows as loaded.
  ::Delta Delta() const;
  // Accepts the pending changes: the current content becomes the loaded one.
  void MergeChangeLog();
  // Drops every pending change (cancelling an edit first): the loaded content comes back.
  void CancelUpdates();

  // "A;B": the records are kept in ascending order of these fields, also after posts.
  const std::string& IndexFieldNames() const { return m_indexFieldNames; }
  void SetIndexFieldNames(const std::string& names);

  std::string ProviderName;

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 protected:
  int storedCount() const override { return static_cast<int>(m_records.size()); }
  const Row& storedRow(int index) const override;
  int storePost(int index, bool inserting, Row values) override;
  void storeDelete(int index) override;
  Variant storedOldValue(int index, int column) const override;
  TUpdateStatus storedStatus(int index) const override;
  void openStorage() override;
  void closeStorage() override;

 private:
  struct Record {
    Row values;
    // The values as loaded or last merged, kept apart only once the record is changed (modified
    // or deleted); while it is unmodified they are its values, and this stays empty.
    Row original;
    TUpdateStatus status = TUpdateStatus::usUnmodified;
    long order = 0;       // load order, also the record's identity
    long changeSeq = 0;   // when its pending change was made
  };

  // Takes the rows out of the packet (its fields stay), checked and in the fields' order.
  std::vector<Row> rowsFromPacket(DataPacket& packet) const;
  // The values as loaded or last merged.
  static const Row& originalOf(const Record& record);
  std::vector<int> indexColumns() const;
  bool indexLess(const Row& a, const Row& b) const;
  void sortRecords();
  int positionOfOrder(long order) const;

  std::vector<Record> m_records;  // live records, in cursor order
  std::vector<Record> m_deleted;  // loaded records deleted since the last merge
  // The content of a packet being loaded, made before the data set closes and swapped in when
  // it opens.
  struct PendingLoad {
    std::vector<FieldDef> fields;
    std::vector<Record> records;
  };
  std::optional<PendingLoad> m_pendingLoad;
  std::string m_indexFieldNames;
  std::vector<int> m_indexColumns;
  long m_nextOrder = 0;
  long m_nextChange = 0;
};
