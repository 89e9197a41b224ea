/*
 * Keeps a data set's rows in memory together with a log of unsaved changes. SetData turns a packet
 * into records held in m_pendingLoad, and reopening lets openStorage swap them in. Posts and
 * deletes then update a record's status, original values and change number; deleted records that
 * had been loaded move to m_deleted. Delta reads that log in change order, MergeChangeLog accepts
 * the changes and CancelUpdates takes them back. A record's order number identifies it across
 * sorting, since its index can change.
 */
#include "dataset/client_data_set.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "base/exceptions.h"
#include "base/scope_exit.h"
#include "base/sysutils.h"
#include "dataset/field.h"

namespace {

// Sort order of index keys: nulls first, numbers by value, texts byte by byte.
int compareValues(const Variant& a, const Variant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
  const bool aText = a.type() == VarType::String;
  const bool bText = b.type() == VarType::String;
  if (aText && bText) return a.string().compare(b.string()) < 0 ? -1 : (a.string() == b.string() ? 0 : 1);
  // Mixed kinds have a fixed order too: a text comes after a number, whatever their contents.
  if (aText != bText) return aText ? 1 : -1;
  const double x = a.toDouble();
  const double y = b.toDouble();
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Splits at semicolons, trims spaces and skips blank parts: "NAME; ;CITY " gives NAME and CITY. An
// empty text gives no names.
std::vector<std::string> splitNames(const std::string& names) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= names.size()) {
    std::size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string name = names.substr(start, end - start);
    std::size_t b = name.find_first_not_of(' ');
    if (b != std::string::npos) out.push_back(name.substr(b, name.find_last_not_of(' ') - b + 1));
    start = end + 1;
  }
  return out;
}

// Whether a field after the i-th takes its value from the same packet column.
bool columnUsedLater(const std::vector<int>& columns, std::size_t i) {
  return std::find(columns.begin() + static_cast<std::ptrdiff_t>(i) + 1, columns.end(), columns[i]) !=
         columns.end();
}

}  // namespace

TClientDataSet::TClientDataSet(TComponent* owner) : TDataSet(owner) {}

TClientDataSet::~TClientDataSet() = default;

// Returns rows with one value per field, in field order. Values are moved out of the packet, so
// its rows must not be read afterwards; its field list stays intact for SetData.
std::vector<Row> TClientDataSet::rowsFromPacket(DataPacket& packet) const {
  // Fields made from an earlier packet are replaced by the new packet's own.
  const bool ownFields = Fields().empty() || hasDefaultFields();
  std::vector<int> columns;
  if (!ownFields) {
    columns.reserve(Fields().size());
    for (const TField* field : Fields()) {
      // Packets usually carry the columns in the fields' order: try that place first.
      const std::size_t place = columns.size();
      const bool inPlace = place < packet.fields.size() &&
                           SameText(packet.fields[place].name, field->FieldName);
      const int column = inPlace ? static_cast<int>(place) : packet.fieldIndex(field->FieldName);
      if (column < 0) {
        throw EDatabaseError("Campo '" + field->FieldName + "' não encontrado nos dados de '" +
                             Name + "'.");
      }
      columns.push_back(column);
    }
  }
  // All rows are checked for width before the first value is moved, since the loop further down
  // indexes them by column without a check.
  for (const Row& source : packet.rows) {
    if (source.size() != packet.fields.size()) {
      throw EDatabaseError("Os dados de '" + Name + "' têm um registro incompleto.");
    }
  }
  if (ownFields) return std::move(packet.rows);
  // A column named by two fields is copied, not moved, for the first of them.
  std::vector<bool> usedLater(columns.size());
  // For columns {0, 1, 0} this gives {true, false, false}: the first field copies column 0 and the
  // third may move it, so neither reads an emptied value.
  for (std::size_t i = 0; i < columns.size(); ++i) usedLater[i] = columnUsedLater(columns, i);
  std::vector<Row> rows;
  rows.reserve(packet.rows.size());
  for (Row& source : packet.rows) {
    Row row;
    row.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      Variant& value = source[static_cast<std::size_t>(columns[i])];
      const TField* field = Fields()[i];
      // Texts are kept as the server sent them; other values take the field's type.
      const bool sameKind = value.isNull() ||
                            (field->DataType() == FieldType::String && value.type() == VarType::String);
      if (!sameKind) {
        row.push_back(field->Convert(value));
      } else if (usedLater[i]) {
        row.push_back(value);
      } else {
        row.push_back(std::move(value));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void TClientDataSet::SetData(DataPacket packet) {
  // The new content is built whole first: everything that can fail about the packet fails
  // before the current content is touched, and the opening only swaps it in.
  std::vector<Row> rows = rowsFromPacket(packet);
  // Refetching the same kind of data keeps the fields made for it.
  const DefaultFields defaults = hasDefaultFields() && FieldDefs() == packet.fields
                                     ? DefaultFields::Keep
                                     : DefaultFields::Drop;
  // Moves the field list out, so the comparison with FieldDefs above has to come first.
  PendingLoad load{std::move(packet.fields), {}};
  load.records.reserve(rows.size());
  for (Row& row : rows) {
    Record record;
    record.values = std::move(row);
    record.order = static_cast<long>(load.records.size());
    load.records.push_back(std::move(record));
  }
  m_pendingLoad = std::move(load);
  // A refused opening (BeforeOpen raising) leaves nothing of the new content behind.
  const ScopeExit dropPending([this] { m_pendingLoad.reset(); });
  reopen(defaults);
}

DataPacket TClientDataSet::Data() const {
  DataPacket packet;
  packet.fields = FieldDefs();
  packet.rows.reserve(m_records.size());
  for (const Record& record : m_records) packet.rows.push_back(record.values);
  return packet;
}

void TClientDataSet::CreateDataSet() {
  if (Fields().empty()) {
    throw EDatabaseError("O conjunto de dados '" + Name + "' não tem campos.");
  }
  Close();
  Open();
}

void TClientDataSet::openStorage() {
  if (!m_pendingLoad && Fields().empty()) {
    throw EDatabaseError("O conjunto de dados '" + Name + "' não tem campos nem dados.");
  }
  if (m_pendingLoad && Fields().empty()) {
    for (const FieldDef& def : m_pendingLoad->fields) createDefaultField(def);
  }
  // Needs the fields made just above. An unknown index field raises here, before the old records
  // are cleared.
  m_indexColumns = indexColumns();
  m_records.clear();
  if (m_pendingLoad) m_records.swap(m_pendingLoad->records);
  m_pendingLoad.reset();
  m_deleted.clear();
  // After loading 3 records with orders 0 to 2, the next insert gets 3.
  m_nextOrder = static_cast<long>(m_records.size());
  m_nextChange = 0;
  sortRecords();
}

void TClientDataSet::closeStorage() {
  m_records.clear();
  m_deleted.clear();
  m_indexColumns.clear();
}

const Row& TClientDataSet::storedRow(int index) const {
  return m_records[static_cast<std::size_t>(index)].values;
}

int TClientDataSet::storePost(int index, bool inserting, Row values) {
  assert(values.size() == Fields().size() && "a stored row holds one value per field");
  int position = index;
  if (inserting) {
    Record record;
    record.values = std::move(values);
    record.status = TUpdateStatus::usInserted;
    record.order = m_nextOrder++;
    record.changeSeq = m_nextChange++;
    position = std::clamp(index, 0, storedCount());
    m_records.insert(m_records.begin() + position, std::move(record));
  } else {
    Record& record = m_records[static_cast<std::size_t>(index)];
    // The loaded values are set aside at the first edit; later edits leave them alone, so original
    // holds what was loaded and not the previous post.
    if (record.status == TUpdateStatus::usUnmodified) record.original = std::move(record.values);
    record.values = std::move(values);
    if (record.status != TUpdateStatus::usInserted) {
      // A record edited back to what was loaded has nothing left to save.
      const bool changed = !(record.values == record.original);
      // Loaded as 10 and posted as 12, a record takes a change number; posted as 15 it keeps that
      // number; posted as 10 again it is unmodified and its original is cleared.
      if (changed && record.status == TUpdateStatus::usUnmodified) record.changeSeq = m_nextChange++;
      record.status = changed ? TUpdateStatus::usModified : TUpdateStatus::usUnmodified;
      if (!changed) record.original.clear();
    }
  }
  if (m_indexColumns.empty()) return position;
  // Keep the order: the posted record moves behind the last record with a key not above its own.
  Record moved = std::move(m_records[static_cast<std::size_t>(position)]);
  // Taken out before the search, because upper_bound needs the remaining records sorted. With keys
  // 1, 3, 5 and the 3 posted as 5, it searches 1, 5 and puts the record last, at position 2.
  m_records.erase(m_records.begin() + position);
  auto it = std::upper_bound(m_records.begin(), m_records.end(), moved,
                             [this](const Record& a, const Record& b) {
                               return indexLess(a.values, b.values);
                             });
  position = static_cast<int>(it - m_records.begin());
  m_records.insert(it, std::move(moved));
  return position;
}

void TClientDataSet::storeDelete(int index) {
  Record record = std::move(m_records[static_cast<std::size_t>(index)]);
  m_records.erase(m_records.begin() + index);
  // A record inserted since the last merge leaves no trace.
  if (record.status == TUpdateStatus::usInserted) return;
  // A modified record already holds its loaded values in original; an unmodified one hands them
  // over now.
  if (record.status == TUpdateStatus::usUnmodified) record.original = std::move(record.values);
  record.status = TUpdateStatus::usDeleted;
  // A new number puts the delete at its own time in Delta, replacing the number of an earlier
  // edit.
  record.changeSeq = m_nextChange++;
  m_deleted.push_back(std::move(record));
}

Variant TClientDataSet::storedOldValue(int index, int column) const {
  const Record& record = m_records[static_cast<std::size_t>(index)];
  // An inserted record was never loaded and its original is empty, so indexing it would run out of
  // range.
  if (record.status == TUpdateStatus::usInserted) return {};
  return originalOf(record)[static_cast<std::size_t>(column)];
}

// An unmodified record keeps its loaded values in values alone, with original empty. Callers must
// rule out inserted records first.
const Row& TClientDataSet::originalOf(const Record& record) {
  return record.status == TUpdateStatus::usUnmodified ? record.values : record.original;
}

TUpdateStatus TClientDataSet::storedStatus(int index) const {
  return m_records[static_cast<std::size_t>(index)].status;
}

int TClientDataSet::ChangeCount() const {
  // Counts changed records, not posts: a record edited three times counts once, and one inserted
  // and then deleted counts zero.
  const auto pending = std::count_if(m_records.begin(), m_records.end(), [](const Record& r) {
    return r.status != TUpdateStatus::usUnmodified;
  });
  return static_cast<int>(pending + static_cast<long>(m_deleted.size()));
}

::Delta TClientDataSet::Delta() const {
  // Changes come from two lists, so each is paired with its change number to restore one sequence.
  // Inserting a record, editing a second and deleting a third come out in that order, wherever the
  // records now stand.
  std::vector<std::pair<long, DeltaChange>> changes;
  for (const Record& record : m_records) {
    if (record.status == TUpdateStatus::usInserted) {
      changes.push_back({record.changeSeq, {ChangeOp::Insert, {}, record.values}});
    } else if (record.status == TUpdateStatus::usModified) {
      changes.push_back({record.changeSeq, {ChangeOp::Update, record.original, record.values}});
    }
  }
  for (const Record& record : m_deleted) {
    // Carries the loaded values, even when the record was edited before the delete.
    changes.push_back({record.changeSeq, {ChangeOp::Delete, record.original, {}}});
  }
  std::sort(changes.begin(), changes.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  ::Delta delta;
  delta.fields = FieldDefs();
  for (auto& change : changes) delta.changes.push_back(std::move(change.second));
  return delta;
}

void TClientDataSet::MergeChangeLog() {
  m_deleted.clear();
  long order = 0;
  for (Record& record : m_records) {
    record.original.clear();
    record.status = TUpdateStatus::usUnmodified;
    // The present positions become the load order, so with an index set, clearing it later keeps
    // the order the records had at the merge.
    record.order = order++;
  }
  m_nextOrder = order;
}

void TClientDataSet::CancelUpdates() {
  if (!Active()) return;
  Cancel();
  const int current = currentIndex();
  // Remembers the current record by its order number, since its index may differ after the
  // rebuild.
  const long currentOrder = current >= 0 ? m_records[static_cast<std::size_t>(current)].order : -1;
  std::vector<Record> kept;
  kept.reserve(m_records.size() + m_deleted.size());
  for (Record& record : m_records) {
    if (record.status == TUpdateStatus::usInserted) continue;
    if (record.status == TUpdateStatus::usModified) record.values = std::move(record.original);
    record.original.clear();
    record.status = TUpdateStatus::usUnmodified;
    kept.push_back(std::move(record));
  }
  for (Record& record : m_deleted) {
    record.values = std::move(record.original);
    record.original.clear();
    record.status = TUpdateStatus::usUnmodified;
    kept.push_back(std::move(record));
  }
  m_records = std::move(kept);
  m_deleted.clear();
  // Restored deletes were appended at the end; sorting returns them to their place by load order
  // or index.
  sortRecords();
  const int position = positionOfOrder(currentOrder);
  // An inserted current record is gone by now, so its order is not found and the position falls
  // back to 0.
  resync(position >= 0 ? position : 0);
}

// While closed, the names are just stored and openStorage resolves them; while open, they are
// resolved and applied at once, keeping the current record.
void TClientDataSet::SetIndexFieldNames(const std::string& names) {
  if (!Active()) {
    m_indexFieldNames = names;
    return;
  }
  CheckBrowseMode();
  const std::string previous = std::exchange(m_indexFieldNames, names);
  try {
    m_indexColumns = indexColumns();
  } catch (...) {
    // The columns are not yet replaced when indexColumns throws, so restoring the names keeps both
    // in step.
    m_indexFieldNames = previous;
    throw;
  }
  const int current = currentIndex();
  const long currentOrder = current >= 0 ? m_records[static_cast<std::size_t>(current)].order : -1;
  sortRecords();
  resync(std::max(positionOfOrder(currentOrder), 0));
}

std::vector<int> TClientDataSet::indexColumns() const {
  std::vector<int> columns;
  for (const std::string& name : splitNames(m_indexFieldNames)) {
    columns.push_back(FieldByName(name)->Index());
  }
  return columns;
}

// Compares column by column until one differs: for columns {2, 0}, column 0 matters when column 2
// is equal. Rows equal in all index columns give false, as the sort functions require.
bool TClientDataSet::indexLess(const Row& a, const Row& b) const {
  for (int column : m_indexColumns) {
    const int c = compareValues(a[static_cast<std::size_t>(column)], b[static_cast<std::size_t>(column)]);
    if (c != 0) return c < 0;
  }
  return false;
}

void TClientDataSet::sortRecords() {
  // Load order first, then the index (stable), so equal keys keep the order they came in.
  std::sort(m_records.begin(), m_records.end(),
            [](const Record& a, const Record& b) { return a.order < b.order; });
  if (m_indexColumns.empty()) return;
  std::stable_sort(m_records.begin(), m_records.end(), [this](const Record& a, const Record& b) {
    return indexLess(a.values, b.values);
  });
}

int TClientDataSet::positionOfOrder(long order) const {
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    if (m_records[i].order == order) return static_cast<int>(i);
  }
  return -1;
}

bool TClientDataSet::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "IndexFieldNames") {
    // Stored without resolving: the fields may not exist yet, and openStorage looks the names up.
    m_indexFieldNames = value.asString();
    return true;
  }
  if (name == "ProviderName") {
    ProviderName = value.asString();
    return true;
  }
  if ((name == "Params" || name == "Aggregates") && value.kind == DesignValue::Kind::Collection &&
      value.items.empty()) {
    return true;  // the designer writes these empty; this data set has no parameters
  }
  return TDataSet::SetDesignProperty(name, value);
}
