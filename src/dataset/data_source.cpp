/*
 * Relays what a data set reports to data links and to the form's handlers, filtered through a
 * cached state. The data set calls dataEvent; a state event goes on to notifyState, which compares
 * the set's state with m_state and speaks only on a difference, while other events are dropped as
 * long as m_state is inactive. Notifications walk a copy of m_links, because a link's handler may
 * attach or detach links during the call. Binding is two-way: SetDataSet registers this source
 * with the set, and the destructor takes it off again.
 */
#include "dataset/data_source.h"

#include <algorithm>

#include "base/design_loader.h"
#include "dataset/data_link.h"
#include "dataset/data_set.h"

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
  // Controls may be half destroyed with the same owner: they are told nothing.
  std::vector<TDataLink*> links = m_links;
  // The copy keeps the iteration valid when a link leaves m_links through detachLink.
  for (TDataLink* link : links) {
    link->deactivateSilently();
    link->SetDataSource(nullptr);
  }
  if (m_dataSet) m_dataSet->detachDataSource(this);
}

// Writes m_state directly instead of going through notifyState, so OnStateChange stays silent.
// With forget false the pointer remains, and a later deUpdateState can raise the state again.
void TDataSource::dataSetGoneSilently(bool forget) {
  if (forget) m_dataSet = nullptr;
  m_state = TDataSetState::dsInactive;
  for (TDataLink* link : m_links) link->deactivateSilently();
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
  if (dataSet == m_dataSet) return;
  // Links let go of the old data set's fields before they see the new one.
  if (m_dataSet) {
    m_dataSet->detachDataSource(this);
    m_dataSet = nullptr;
    // With no data set the state becomes inactive here. Without this step, a move between two
    // browsing sets would find the state equal in notifyState and the links would hear nothing.
    notifyState();
  }
  m_dataSet = dataSet;
  if (m_dataSet) m_dataSet->attachDataSource(this);
  notifyState();
}

void TDataSource::SetEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  notifyState();
}

void TDataSource::Edit() {
  if (AutoEdit && m_dataSet && m_state == TDataSetState::dsBrowse) m_dataSet->Edit();
}

void TDataSource::notifyState() {
  const TDataSetState newState =
      m_enabled && m_dataSet ? m_dataSet->State() : TDataSetState::dsInactive;
  if (newState == m_state) return;
  const TDataSetState prior = m_state;
  // Stored before anyone is called, so handlers read the new State() and a nested call with the
  // same state returns at once.
  m_state = newState;
  std::vector<TDataLink*> links = m_links;
  for (TDataLink* link : links) link->dataEvent(TDataEvent::deUpdateState, nullptr);
  if (OnStateChange) OnStateChange(this);
  // Leaving inactive makes a record readable for the first time, so it counts as a data change;
  // browse to edit does not.
  if (prior == TDataSetState::dsInactive && OnDataChange) OnDataChange(this, nullptr);
}

void TDataSource::dataEvent(TDataEvent event, TField* field) {
  if (event == TDataEvent::deUpdateState) {
    notifyState();
    return;
  }
  if (m_state == TDataSetState::dsInactive) return;
  std::vector<TDataLink*> links = m_links;
  const unsigned linksAtStart = m_linksChanged;
  for (TDataLink* link : links) {
    // A control's handler may detach links (its own or others'): only then is each one
    // looked up again before it is called.
    if (m_linksChanged == linksAtStart ||
        std::find(m_links.begin(), m_links.end(), link) != m_links.end()) {
      link->dataEvent(event, field);
    }
  }
  switch (event) {
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange:
      if (OnDataChange) OnDataChange(this, event == TDataEvent::deFieldChange ? field : nullptr);
      break;
    case TDataEvent::deUpdateRecord:
      if (OnUpdateData) OnUpdateData(this);
      break;
    case TDataEvent::deUpdateState:
      break;
  }
}

void TDataSource::attachLink(TDataLink* link) {
  if (std::find(m_links.begin(), m_links.end(), link) == m_links.end()) {
    m_links.push_back(link);
    ++m_linksChanged;
  }
}

void TDataSource::detachLink(TDataLink* link) {
  m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
  ++m_linksChanged;
}

bool TDataSource::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "DataSet") {
    m_dataSetName = value.asString();
    return true;
  }
  if (name == "AutoEdit") {
    AutoEdit = value.asBoolean();
    return true;
  }
  if (name == "Enabled") {
    // Set without notifying; SetDataSet, called from Loaded, takes the flag into account when it
    // binds.
    m_enabled = value.asBoolean();
    return true;
  }
  return TComponent::SetDesignProperty(name, value);
}

void TDataSource::Loaded() {
  if (m_dataSetName.empty()) return;
  SetDataSet(ResolveReferenceAs<TDataSet>(*this, "DataSet", m_dataSetName));
}
