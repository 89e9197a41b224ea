/*
 * Runs the cursor and the edit cycle of a data set whose rows belong to a derived class, reached
 * through its stored and store methods. m_recNo is a zero-based row index, -1 when there is no
 * current row. Editing and inserting work on m_buffer, a separate copy of one row, which Post
 * hands to storePost and Cancel throws away. The navigation methods first call CheckBrowseMode, so
 * a pending edit is posted or cancelled before the cursor moves. Changes reach the controls as
 * data events sent through the attached sources.
 */
#include "dataset/data_set.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <utility>

#include "base/exceptions.h"
#include "base/scope_exit.h"
#include "base/sysutils.h"
#include "dataset/data_source.h"
#include "dataset/date_time_field.h"
#include "dataset/field.h"
#include "dataset/float_field.h"
#include "dataset/integer_field.h"
#include "dataset/string_field.h"

namespace {

const char* const kNotEditing = "O conjunto de dados não está em modo de edição ou inclusão.";

// Names are trimmed of outer spaces and blank ones are skipped: " A ; ;B" gives "A" and "B". The
// extra ";" added to the input flushes the last name without a second copy of the code after the
// loop.
std::vector<std::string> splitFieldNames(const std::string& names) {
  std::vector<std::string> out;
  std::string current;
  for (char c : names + ";") {
    if (c == ';') {
      std::size_t b = current.find_first_not_of(' ');
      std::size_t e = current.find_last_not_of(' ');
      if (b != std::string::npos) out.push_back(current.substr(b, e - b + 1));
      current.clear();
    } else {
      current += c;
    }
  }
  return out;
}

std::string lowerAscii(std::string text) {
  // Folding is byte by byte, so accented letters in multibyte text keep their case in the C
  // locale. The cast to unsigned char is needed because tolower is undefined for negative values
  // other than EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

namespace {

// Shared by all data sets, so that a generation is never used twice in the process.
unsigned long nextFieldsGeneration() {
  static unsigned long generation = 0;
  return ++generation;
}

}  // namespace

TDataSet::TDataSet(TComponent* owner)
    : TComponent(owner), m_fieldsGeneration(nextFieldsGeneration()) {}

// Must follow each change to m_fields: the name index could otherwise return a field that has
// left, and a generation number remembered from before would still compare equal.
void TDataSet::fieldsChanged() {
  m_fieldNames.clear();
  m_fieldsGeneration = nextFieldsGeneration();
}

TDataSet::~TDataSet() {
  // Whoever still points here must forget this data set; no events run while it dies.
  std::vector<TDataSource*> sources = std::move(m_sources);
  m_sources.clear();
  for (TDataSource* source : sources) source->dataSetGoneSilently(true);
  // m_fields is emptied before the fields are told, so a detachField call coming back from one
  // finds nothing and returns. It must not get as far as closeStorage, since the derived part that
  // implements it is already destroyed here.
  std::vector<TField*> fields = m_fields;
  m_fields.clear();
  fieldsChanged();
  m_state = TDataSetState::dsInactive;
  for (TField* field : fields) field->SetDataSet(nullptr);
}

void TDataSet::checkActive() const {
  if (!Active()) {
    throw EDatabaseError("O conjunto de dados '" + Name + "' está fechado.");
  }
}

void TDataSet::setState(TDataSetState state) {
  if (m_state == state) return;
  m_state = state;
  dataEvent(TDataEvent::deUpdateState);
}

void TDataSet::Open() {
  if (Active()) return;
  {
    // A refused opening leaves the data set as Close leaves it: no content, and no fields made
    // for this opening or kept from the last one, whose successor may have other fields.
    ScopeExit undo([this] {
      closeStorage();
      dropDefaultFields();
    });
    fire(BeforeOpen);
    openStorage();
    undo.release();
  }
  m_buffer.clear();
  m_modified = false;
  // Cursor and flags are set before setState, because its event makes links active and their
  // controls may read the current row at once. An empty data set starts at -1 with both m_bof and
  // m_eof true.
  m_recNo = storedCount() > 0 ? 0 : -1;
  m_bof = true;
  m_eof = storedCount() == 0;
  setState(TDataSetState::dsBrowse);
  fire(AfterOpen);
  if (!IsEmpty()) fire(AfterScroll);
}

void TDataSet::Close() { close(DefaultFields::Drop); }

// The choice only governs the closing half: if the opening then fails, Open drops the default
// fields even when they were to be kept.
void TDataSet::reopen(DefaultFields defaults) {
  close(defaults);
  Open();
}

void TDataSet::close(DefaultFields defaults) {
  if (!Active()) return;
  fire(BeforeClose);
  m_buffer.clear();
  m_modified = false;
  closeStorage();
  m_recNo = -1;
  m_bof = m_eof = true;
  // Links forget their fields before the fields made for this opening go away.
  setState(TDataSetState::dsInactive);
  if (defaults == DefaultFields::Drop) dropDefaultFields();
  fire(AfterClose);
}

void TDataSet::dropDefaultFields() {
  if (m_defaultFields.empty()) return;
  // The list is taken over and cleared first, so that detachField, which erases from
  // m_defaultFields, cannot disturb the loop that deletes the fields.
  std::vector<TField*> fields = std::move(m_defaultFields);
  m_defaultFields.clear();
  // Events are dropped while controls are disabled, so this flag makes EnableControls send the
  // layout change later.
  if (m_disableCount > 0) m_fieldsReplacedWhileDisabled = true;
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) delete *it;
}

void TDataSet::beginInsert(bool append) {
  checkActive();
  CheckBrowseMode();
  fire(BeforeInsert);
  // A new row is a move of the cursor: the scroll events frame the insert.
  fire(BeforeScroll);
  // Read only after CheckBrowseMode, since posting a pending edit may change both the row count
  // and m_recNo. Insert goes before the current row; on an empty data set m_recNo is -1 and the
  // index becomes 0.
  m_insertIndex = append ? storedCount() : std::max(m_recNo, 0);
  m_buffer.assign(m_fields.size(), Variant());
  m_modified = false;
  setState(TDataSetState::dsInsert);
  try {
    fire(OnNewRecord);
  } catch (...) {
    m_buffer.clear();
    m_modified = false;
    setState(TDataSetState::dsBrowse);
    dataEvent(TDataEvent::deDataSetChange);
    throw;
  }
  // Defaults set by OnNewRecord do not count as the user's changes.
  m_modified = false;
  if (append) m_eof = true;
  dataEvent(TDataEvent::deDataSetChange);
  fire(AfterInsert);
  fire(AfterScroll);
}

void TDataSet::Insert() { beginInsert(false); }

void TDataSet::Append() { beginInsert(true); }

void TDataSet::Edit() {
  checkActive();
  if (IsEditState(m_state)) return;
  // With no row to edit, editing turns into inserting, so callers may find the state dsInsert
  // after this call.
  if (storedCount() == 0) {
    Insert();
    return;
  }
  fire(BeforeEdit);
  m_buffer = storedRow(m_recNo);
  m_modified = false;
  setState(TDataSetState::dsEdit);
  dataEvent(TDataEvent::deRecordChange);
  fire(AfterEdit);
}

void TDataSet::UpdateRecord() {
  if (!IsEditState(m_state)) throw EDatabaseError(kNotEditing);
  dataEvent(TDataEvent::deUpdateRecord);
}

void TDataSet::checkRequiredFields() const {
  for (const TField* field : m_fields) {
    // Only null counts as missing. The check reads m_buffer by column, so it is valid only in an
    // edit state, and as Post runs it after BeforePost, a handler can still fill in a value.
    if (field->Required && m_buffer[static_cast<std::size_t>(field->Index())].isNull()) {
      throw EDatabaseError("O campo '" + field->DisplayName() + "' deve ser informado.");
    }
  }
}

void TDataSet::Post() {
  checkActive();
  // Brings in text still pending in the controls before BeforePost and the required check look at
  // the buffer; it also raises when the data set is not being edited.
  UpdateRecord();
  fire(BeforePost);
  checkRequiredFields();
  const bool inserting = m_state == TDataSetState::dsInsert;
  // The storage decides where the row lands: a sorted one may take a row inserted at index 0 and
  // return 3, and the cursor follows. If this or an earlier step throws, the buffer and the edit
  // state are still intact, so the user can correct the row and post again.
  m_recNo = storePost(inserting ? m_insertIndex : m_recNo, inserting, m_buffer);
  m_buffer.clear();
  m_modified = false;
  m_bof = m_eof = false;
  setState(TDataSetState::dsBrowse);
  dataEvent(TDataEvent::deDataSetChange);
  fire(AfterPost);
}

void TDataSet::Cancel() {
  if (!IsEditState(m_state)) return;
  // Dropping an inserted row moves the cursor back to a stored one; a cancelled edit stays put.
  const bool inserting = m_state == TDataSetState::dsInsert;
  fire(BeforeCancel);
  if (inserting) fire(BeforeScroll);
  m_buffer.clear();
  m_modified = false;
  // An insert never moved m_recNo, so the cursor returns to the row that was current before it, or
  // stays at -1 if there are no rows.
  m_recNo = std::min(m_recNo, storedCount() - 1);
  setState(TDataSetState::dsBrowse);
  dataEvent(TDataEvent::deDataSetChange);
  fire(AfterCancel);
  if (inserting) fire(AfterScroll);
}

void TDataSet::Delete() {
  checkActive();
  // A row being inserted is not stored yet, so deleting it means cancelling the insert; no delete
  // events fire.
  if (m_state == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  if (storedCount() == 0) {
    throw EDatabaseError("Não há registro para excluir em '" + Name + "'.");
  }
  fire(BeforeDelete);
  fire(BeforeScroll);
  storeDelete(m_recNo);
  m_buffer.clear();
  m_modified = false;
  // The index stays, so the following row becomes current. Deleting the last of 5 rows gives
  // min(4, 3) = 3, and deleting the only row gives -1.
  m_recNo = std::min(m_recNo, storedCount() - 1);
  m_bof = m_recNo <= 0;
  m_eof = storedCount() == 0;
  setState(TDataSetState::dsBrowse);
  dataEvent(TDataEvent::deDataSetChange);
  fire(AfterDelete);
  fire(AfterScroll);
}

void TDataSet::CheckBrowseMode() {
  checkActive();
  if (!IsEditState(m_state)) return;
  // Must come before the test of m_modified: text typed in a control sets that flag only when it
  // is written to the field, and without this call it would be cancelled as an unchanged edit.
  UpdateRecord();
  if (m_modified) {
    Post();
  } else {
    Cancel();
  }
}

void TDataSet::First() {
  checkActive();
  CheckBrowseMode();
  fire(BeforeScroll);
  m_recNo = storedCount() > 0 ? 0 : -1;
  m_bof = true;
  m_eof = storedCount() == 0;
  dataEvent(TDataEvent::deDataSetChange);
  fire(AfterScroll);
}

void TDataSet::Last() {
  checkActive();
  CheckBrowseMode();
  fire(BeforeScroll);
  m_recNo = storedCount() - 1;
  m_bof = storedCount() == 0;
  m_eof = true;
  dataEvent(TDataEvent::deDataSetChange);
  fire(AfterScroll);
}

int TDataSet::MoveBy(int distance) {
  checkActive();
  CheckBrowseMode();
  if (distance == 0) return 0;
  fire(BeforeScroll);
  const int count = storedCount();
  if (count == 0) {
    m_bof = m_eof = true;
    return 0;
  }
  // With 10 rows and m_recNo 7, MoveBy(5) is clamped to row 9 and returns 2; as 2 < 5, m_eof is
  // set. Another MoveBy(1) from there moves 0 rows, keeps m_eof set and sends no scroll event.
  const int target = std::clamp(m_recNo + distance, 0, count - 1);
  const int moved = target - m_recNo;
  // Trying to go past an end sets that end's flag; moving away clears the other one.
  if (distance > 0) {
    m_eof = moved < distance;
    if (moved != 0) m_bof = false;
  } else {
    m_bof = moved > distance;
    if (moved != 0) m_eof = false;
  }
  if (moved != 0) {
    m_recNo = target;
    dataEvent(TDataEvent::deDataSetScroll);
    fire(AfterScroll);
  }
  return moved;
}

void TDataSet::SetRecNo(int recNo) {
  checkActive();
  CheckBrowseMode();
  // recNo counts from 1: going to 4 from m_recNo 1 is MoveBy(2), which ends at index 3.
  // CheckBrowseMode has to run before the distance is computed, because a post can move m_recNo.
  // Numbers out of range end at the first or last row.
  MoveBy(recNo - 1 - m_recNo);
}

bool TDataSet::IsEmpty() const {
  // A row being inserted counts as content, even when nothing is stored yet.
  return m_state != TDataSetState::dsInsert && (!Active() || storedCount() == 0);
}

int TDataSet::RecordCount() const { return Active() ? storedCount() : 0; }

int TDataSet::RecNo() const {
  if (!Active() || m_state == TDataSetState::dsInsert || m_recNo < 0) return -1;
  return m_recNo + 1;
}

TField* TDataSet::FindField(const std::string& fieldName) const {
  // The index answers the usual case; a field renamed since it was built, or a name it cannot
  // fold, falls through to the walk, which also refreshes the index.
  TField* indexed = m_fieldNames.find(fieldName);
  if (indexed && SameText(indexed->FieldName, fieldName)) return indexed;
  for (TField* field : m_fields) {
    if (SameText(field->FieldName, fieldName)) {
      m_fieldNames.rebuild(m_fields);
      return field;
    }
  }
  return nullptr;
}

TField* TDataSet::FieldByName(const std::string& fieldName) const {
  TField* field = FindField(fieldName);
  if (!field) throw EDatabaseError("Campo '" + fieldName + "' não encontrado.");
  return field;
}

std::vector<FieldDef> TDataSet::FieldDefs() const {
  std::vector<FieldDef> defs;
  defs.reserve(m_fields.size());
  for (const TField* field : m_fields) {
    defs.push_back({field->FieldName, field->DataType(),
                    field->DataType() == FieldType::String ? field->Size : 0});
  }
  return defs;
}

bool TDataSet::matches(int index, const std::vector<TField*>& fields,
                       const std::vector<Variant>& values, TLocateOptions options) const {
  const Row& row = storedRow(index);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Variant& stored = row[static_cast<std::size_t>(fields[i]->Index())];
    const Variant& key = values[i];
    // A null key matches only a null value, and nulls are settled here so that neither text
    // comparison nor Convert sees one.
    if (key.isNull() || stored.isNull()) {
      if (key.isNull() != stored.isNull()) return false;
      continue;
    }
    if (fields[i]->DataType() == FieldType::String) {
      std::string text = stored.toString();
      std::string wanted = key.toString();
      if (options.caseInsensitive) {
        text = lowerAscii(std::move(text));
        wanted = lowerAscii(std::move(wanted));
      }
      // With partialKey the stored text need only begin with the key: "Sil" finds "Silva".
      // Otherwise the whole text must be equal.
      if (options.partialKey ? text.compare(0, wanted.size(), wanted) != 0 : text != wanted) {
        return false;
      }
      continue;
    }
    try {
      if (!(stored == fields[i]->Convert(key))) return false;
    } catch (const EConvertError&) {
      return false;  // a key that cannot be a value of this field matches nothing
    }
  }
  return true;
}

bool TDataSet::Locate(const std::string& keyFields, const std::vector<Variant>& keyValues,
                      TLocateOptions options) {
  checkActive();
  CheckBrowseMode();
  std::vector<TField*> fields;
  for (const std::string& name : splitFieldNames(keyFields)) fields.push_back(FieldByName(name));
  if (fields.empty() || fields.size() != keyValues.size()) {
    throw EDatabaseError("Locate: " + std::to_string(fields.size()) + " campo(s) para " +
                         std::to_string(keyValues.size()) + " valor(es).");
  }
  fire(BeforeScroll);
  // The search starts at the first row wherever the cursor is, and the first match wins. Without a
  // match the cursor and its flags stay as they were.
  for (int i = 0; i < storedCount(); ++i) {
    if (!matches(i, fields, keyValues, options)) continue;
    m_recNo = i;
    m_bof = m_eof = false;
    dataEvent(TDataEvent::deDataSetChange);
    fire(AfterScroll);
    return true;
  }
  return false;
}

void TDataSet::DisableControls() {
  // Calls nest; only the outermost one records the state, which EnableControls compares with the
  // state at the end.
  if (m_disableCount++ == 0) m_disableState = m_state;
}

void TDataSet::EnableControls() {
  if (m_disableCount == 0) return;
  if (--m_disableCount > 0) return;
  const bool wasActive = m_disableState != TDataSetState::dsInactive;
  // Makes up for the dropped events with at most one of each kind. The state goes first, because
  // links ignore the other events while inactive. A data set closed and reopened in between shows
  // no state difference, which is why replaced fields need their own flag; exchange clears it even
  // if the data set is now closed.
  if (m_state != m_disableState) dataEvent(TDataEvent::deUpdateState);
  if (std::exchange(m_fieldsReplacedWhileDisabled, false) && Active()) {
    dataEvent(TDataEvent::deLayoutChange);
  }
  if (wasActive && Active()) dataEvent(TDataEvent::deDataSetChange);
}

TUpdateStatus TDataSet::UpdateStatus() const {
  if (m_state == TDataSetState::dsInsert) return TUpdateStatus::usInserted;
  if (!Active() || m_recNo < 0) return TUpdateStatus::usUnmodified;
  return storedStatus(m_recNo);
}

TDataSet::RowPeek::RowPeek(const TDataSet& dataSet, int index)
    : m_dataSet(dataSet), m_previous(dataSet.m_peek) {
  if (index < 0 || index >= dataSet.storedCount()) {
    throw EInvalidOperation("Registro " + std::to_string(index) + " inexistente em '" +
                            dataSet.Name + "'.");
  }
  dataSet.m_peek = &dataSet.storedRow(index);
}

TDataSet::RowPeek::~RowPeek() { m_dataSet.m_peek = m_previous; }

bool TDataSet::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Active") {
    // A design cannot open a data set before its data exists; the form opens it in code.
    value.asBoolean();
    return true;
  }
  return TComponent::SetDesignProperty(name, value);
}

void TDataSet::InsertDesignChild(TComponent* child) {
  if (auto* field = dynamic_cast<TField*>(child)) {
    field->SetDataSet(this);
    return;
  }
  TComponent::InsertDesignChild(child);
}

const Variant& TDataSet::fieldValue(const TField* field) const {
  static const Variant null;
  const int column = field->Index();
  if (column < 0) return null;
  const Row* row = nullptr;
  // The order matters: a peek wins even over the row being edited, and the edit buffer wins over
  // the stored row. The result is a reference into that row, so it must not be kept across a post,
  // a move or the end of a peek.
  if (m_peek) {
    row = m_peek;
  } else if (IsEditState(m_state)) {
    row = &m_buffer;
  } else if (Active() && m_recNo >= 0) {
    row = &storedRow(m_recNo);
  } else {
    return null;
  }
  assert(row->size() == m_fields.size() && "a row holds one value per field");
  return (*row)[static_cast<std::size_t>(column)];
}

void TDataSet::checkEditing(const TField* field) const {
  if (!IsEditState(m_state)) throw EDatabaseError(kNotEditing);
  if (field->ReadOnly) {
    throw EDatabaseError("O campo '" + field->DisplayName() + "' não pode ser modificado.");
  }
}

void TDataSet::setFieldValue(TField* field, const Variant& value) {
  // A peek shows another row than the one being edited; a write now would land unseen.
  assert(!m_peek && "no field write while a row peek is active");
  checkEditing(field);
  // Conversion comes before the buffer is touched, so a value that fails to convert changes
  // nothing. OnValidate then runs with the new value already in place, readable through the field,
  // and an exception from it puts the previous value back before m_modified is set.
  Variant converted = field->Convert(value);
  const auto column = static_cast<std::size_t>(field->Index());
  Variant previous = m_buffer[column];
  m_buffer[column] = std::move(converted);
  if (field->OnValidate) {
    try {
      field->OnValidate(field);
    } catch (...) {
      m_buffer[column] = std::move(previous);
      throw;
    }
  }
  m_modified = true;
  dataEvent(TDataEvent::deFieldChange, field);
  if (field->OnChange) field->OnChange(field);
}

Variant TDataSet::fieldOldValue(const TField* field) const {
  const int column = field->Index();
  // A row being inserted has no earlier values, so the answer is null.
  if (column < 0 || !Active() || m_state == TDataSetState::dsInsert || m_recNo < 0) return {};
  return storedOldValue(m_recNo, column);
}

void TDataSet::attachField(TField* field) {
  // Each row holds one value per field in the order of m_fields; a field added while open would
  // have no column in the stored rows.
  if (Active()) {
    throw EDatabaseError("Não é possível incluir campos no conjunto de dados aberto '" + Name +
                         "'.");
  }
  if (std::find(m_fields.begin(), m_fields.end(), field) == m_fields.end()) {
    m_fields.push_back(field);
    fieldsChanged();
  }
}

void TDataSet::detachField(TField* field) {
  auto it = std::find(m_fields.begin(), m_fields.end(), field);
  if (it == m_fields.end()) return;
  if (Active()) {
    // The record layout follows the fields: a field going away closes the data set, quietly
    // (this happens while an owner is being destroyed).
    m_buffer.clear();
    closeStorage();
    m_recNo = -1;
    m_state = TDataSetState::dsInactive;
    for (TDataSource* source : m_sources) source->dataSetGoneSilently(false);
  }
  m_fields.erase(it);
  fieldsChanged();
  // The field must also leave this list, or dropDefaultFields would later delete it a second time.
  m_defaultFields.erase(std::remove(m_defaultFields.begin(), m_defaultFields.end(), field),
                        m_defaultFields.end());
}

void TDataSet::attachDataSource(TDataSource* source) {
  if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end()) {
    m_sources.push_back(source);
  }
}

void TDataSet::detachDataSource(TDataSource* source) {
  m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

TField* TDataSet::createDefaultField(const FieldDef& def) {
  TField* field = nullptr;
  switch (def.type) {
    case FieldType::String: field = new TStringField(this); break;
    case FieldType::Integer: field = new TIntegerField(this); break;
    case FieldType::Float: field = new TFloatField(this); break;
    case FieldType::DateTime: field = new TDateTimeField(this); break;
  }
  field->FieldName = def.name;
  // The data set's name is put in front: a field "Code" of a data set "Orders" is named
  // "OrdersCode".
  field->Name = Name + def.name;
  if (def.type == FieldType::String) field->Size = def.size;
  field->SetDataSet(this);
  // Listing the field here marks it for deletion by dropDefaultFields; fields attached in other
  // ways are left alone.
  m_defaultFields.push_back(field);
  return field;
}

void TDataSet::dataEvent(TDataEvent event, TField* field) {
  if (m_disableCount > 0) return;
  // A handler reached through a source may attach or detach sources.
  std::vector<TDataSource*> sources = m_sources;
  for (TDataSource* source : sources) {
    if (std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end()) {
      source->dataEvent(event, field);
    }
  }
}

void TDataSet::resync(int index) {
  const int count = storedCount();
  // Puts the cursor on the nearest existing row: index 7 with 5 rows becomes 4, and no rows give
  // -1. Controls are told, but no scroll events fire.
  m_recNo = count == 0 ? -1 : std::clamp(index, 0, count - 1);
  m_bof = m_recNo <= 0;
  m_eof = count == 0;
  dataEvent(TDataEvent::deDataSetChange);
}
