#pragma once
// TDBDateEditPlus: a data-aware edit of a date, typed as dd/mm/yyyy. An edit left blank stores
// no date; a date that does not exist is refused when the edit is left.

#include "datactl/db_edit.h"

class TDBDateEditPlus : public TDBEdit {
 public:
  COMPONENT_CLASS(TDBDateEditPlus, TDBEdit)
  explicit TDBDateEditPlus(TComponent* owner);

  // The mask of the edit (unless its field has its own): day, month and year, the slashes kept
  // in the text.
  static constexpr const char* kDateMask = "99/99/9999;1;_";
};
