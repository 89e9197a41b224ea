/*
 * Keeps a control's view of its data source as two cached flags, active and editing, and turns the
 * source's events into virtual notifications. updateState compares the flags with the source's
 * present state, so ActiveChanged and EditingChanged run only on a real change. While the link is
 * inactive, events other than deUpdateState are dropped.
 */
#include "dataset/data_link.h"

#include "dataset/data_source.h"

TDataLink::~TDataLink() {
  if (m_source) m_source->detachLink(this);
}

void TDataLink::SetDataSource(TDataSource* source) {
  if (source == m_source) return;
  if (m_source) m_source->detachLink(this);
  m_source = source;
  if (m_source) m_source->attachLink(this);
  updateState();
}

TDataSet* TDataLink::DataSet() const { return m_source ? m_source->DataSet() : nullptr; }

void TDataLink::SetReadOnly(bool readOnly) {
  if (readOnly == m_readOnly) return;
  m_readOnly = readOnly;
  updateState();
}

bool TDataLink::Edit() {
  if (!m_readOnly && m_source) m_source->Edit();
  return m_editing;
}

void TDataLink::UpdateRecord() {
  // While this flag is set, dataEvent withholds RecordChanged: a field write made inside
  // UpdateData comes back as deFieldChange and would otherwise refresh the control in mid-write.
  // An exception must clear it too, or later changes would stay hidden.
  m_updating = true;
  try {
    UpdateData();
  } catch (...) {
    m_updating = false;
    throw;
  }
  m_updating = false;
}

void TDataLink::updateState() {
  const TDataSetState state = m_source ? m_source->State() : TDataSetState::dsInactive;
  const bool active = state != TDataSetState::dsInactive;
  if (active != m_active) {
    m_active = active;
    ActiveChanged();
  }
  const bool editing = m_active && !m_readOnly && IsEditState(state);
  if (editing != m_editing) {
    m_editing = editing;
    EditingChanged();
  }
}

void TDataLink::dataEvent(TDataEvent event, TField* field) {
  if (event == TDataEvent::deUpdateState) {
    updateState();
    return;
  }
  if (!m_active) return;
  switch (event) {
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
      if (!m_updating) RecordChanged(field);
      break;
    case TDataEvent::deDataSetChange:
      DataSetChanged();
      break;
    case TDataEvent::deDataSetScroll:
      DataSetScrolled();
      break;
    case TDataEvent::deLayoutChange:
      LayoutChanged();
      break;
    case TDataEvent::deUpdateRecord:
      UpdateRecord();
      break;
    case TDataEvent::deUpdateState:
      break;
  }
}

void TDataLink::deactivateSilently() {
  m_active = false;
  m_editing = false;
  Forget();
}
