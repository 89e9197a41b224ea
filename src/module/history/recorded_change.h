#pragma once
// One recorded change as the history keeps it: for each stored column that changed, its value
// before and after the save (null before an insert, null after a deletion).

#include <string>
#include <vector>

#include "base/variant.h"

namespace ger::module {

struct ChangedColumn {
  std::string column;
  Variant before;
  Variant after;
};

// The columns of a change's JSON object `{"COLUMN": [old, new], ...}`, in the order written.
// Raises EConvertError for a text that is not such an object.
std::vector<ChangedColumn> ParseRecordedChange(const std::string& json);

// The text a value is shown with in the history: empty for null, the text as stored otherwise.
std::string RecordedValueText(const Variant& value);

}  // namespace ger::module
