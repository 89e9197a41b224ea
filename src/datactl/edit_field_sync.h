#pragma once
// EditFieldSync: what TDBEdit and TDBMemo share. The edit shows its field's text (refreshing
// fires the edit's OnChange when the text changes, and a new text puts the caret at the start);
// text typed or set by code is pending until the link updates (the edit is left, or the data
// set posts).

#include <string>

#include "datactl/field_binding.h"

class TCustomEdit;

class EditFieldSync {
 public:
  // takeFieldMask: the edit takes the field's EditMask whenever it shows the field.
  EditFieldSync(TCustomEdit& edit, FieldBinding& binding, bool takeFieldMask);
  EditFieldSync(const EditFieldSync&) = delete;
  EditFieldSync& operator=(const EditFieldSync&) = delete;

  // Typing is allowed when the edit is not read-only and the data set is (or can be put) in edit.
  bool canModify(bool readOnly) const;
  // The edit's text changed: pending, unless the edit is showing its field.
  void changed();
  // The mask the edit keeps while its field has none (a date edit's picture).
  void setOwnMask(const std::string& mask) { m_ownMask = mask; }

 private:
  void showField();
  void writeField();

  TCustomEdit& m_edit;
  FieldBinding& m_binding;
  bool m_takeFieldMask;
  bool m_showing = false;
  std::string m_ownMask;
};
