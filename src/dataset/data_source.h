#pragma once
// TDataSource: connects data-aware controls (through their data links) to a data set, with
// the state and data-change events the form handles.

#include <functional>
#include <string>
#include <vector>

#include "base/component.h"
#include "dataset/data_set_types.h"

class TDataLink;
class TDataSet;
class TField;

class TDataSource : public TComponent {
 public:
  COMPONENT_CLASS(TDataSource, TComponent)
  explicit TDataSource(TComponent* owner = nullptr);
  ~TDataSource() override;

  TDataSet* DataSet() const { return m_dataSet; }
  void SetDataSet(TDataSet* dataSet);
  // Controls put a browsing data set into edit when the user starts typing.
  bool AutoEdit = true;
  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // The data set's state as the controls last heard it (inactive when disabled or unbound).
  TDataSetState State() const { return m_state; }
  // Puts a browsing data set into edit if AutoEdit allows it.
  void Edit();

  // On every state change the controls hear of.
  std::function<void(TComponent* Sender)> OnStateChange;
  // When the record, the position or a field (Field, else nullptr) changed.
  std::function<void(TComponent* Sender, TField* Field)> OnDataChange;
  // When the data set asks the controls for their pending text (before a post).
  std::function<void(TComponent* Sender)> OnUpdateData;

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void Loaded() override;

  // Plumbing for TDataSet and TDataLink.
  void dataEvent(TDataEvent event, TField* field);
  // The data set closes or goes away while its owner is destroyed: links become inactive
  // without calling back controls or handlers (forget: the data set itself is going).
  void dataSetGoneSilently(bool forget);
  void attachLink(TDataLink* link);
  void detachLink(TDataLink* link);

 private:
  void notifyState();

  TDataSet* m_dataSet = nullptr;
  std::string m_dataSetName;  // from the design, resolved in Loaded()
  bool m_enabled = true;
  TDataSetState m_state = TDataSetState::dsInactive;
  std::vector<TDataLink*> m_links;
  unsigned m_linksChanged = 0;  // counts attaches and detaches, so a notification knows
                                // whether a link it is about to call may have gone
};

// Whether the data source's data set is being edited: in edit or insert state.
inline bool IsEditing(const TDataSource& source) { return IsEditState(source.State()); }
