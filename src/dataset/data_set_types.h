#pragma once
// Small value types shared by data sets, data sources and data links.

#include <initializer_list>

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// Whether a state is one of the editing states (edit or insert).
inline bool IsEditState(TDataSetState state) {
  return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

// The change-log status of one record.
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

// What a data set tells its data sources, and they their data links.
enum class TDataEvent {
  deFieldChange,    // one field of the current record was written
  deRecordChange,   // the current record was reloaded (edit, cancel)
  deDataSetChange,  // content or position changed as a whole (load, post, delete, insert)
  deDataSetScroll,  // the cursor moved
  deLayoutChange,   // the fields were replaced (links look their field up again)
  deUpdateRecord,   // controls must write their pending text into the fields
  deUpdateState,    // the state changed (or the data set opened or closed)
};

enum class TLocateOption { loCaseInsensitive, loPartialKey };

struct TLocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false;

  TLocateOptions() = default;
  TLocateOptions(std::initializer_list<TLocateOption> options) {
    for (TLocateOption o : options) {
      if (o == TLocateOption::loCaseInsensitive) caseInsensitive = true;
      if (o == TLocateOption::loPartialKey) partialKey = true;
    }
  }
};
