#pragma once
// Coded fields of the tax record: one-character codes stored in cdsImposto and shown as the
// items of a drop-down list. One table describes every pair of conversions; the form binds
// the same two routines to each row (BindCodedFields).

#include <optional>
#include <string>
#include <vector>

namespace ger::module {

// How a list's choice becomes the stored code.
enum class CodedStore {
  ByIndex,      // the code of the item the list shows; no item leaves the field unchanged
  ByFirstChar,  // the first character of the chosen item's text; an empty text changes nothing
  None,         // no conversion: the field takes the chosen text cut to its width
};

// One coded field and the list that edits it.
struct CodedField {
  std::string field;               // field of cdsImposto
  std::string list;                // the drop-down list bound to it
  std::vector<std::string> codes;  // the code of each item, by item position
  int emptyIndex = -1;             // item shown for an empty code; -1: an empty text
  CodedStore store = CodedStore::ByIndex;
};

// Every coded field of the tax record shown through a list.
const std::vector<CodedField>& CodedFields();
// The row of a field (without regard to case), or nullptr.
const CodedField* FindCodedField(const std::string& fieldName);

// Position of the item that shows a stored value: its code's item, the empty-code item for an
// empty (or blank) value, -1 for a value outside the table.
int CodedDisplayIndex(const CodedField& coded, const std::string& value);
// The text shown for a stored value: the list item at CodedDisplayIndex, or empty.
std::string CodedDisplayText(const CodedField& coded, const std::string& value,
                             const std::vector<std::string>& items);
// The code to store for the list's current item and the text it was given; nullopt leaves
// the field as it is.
std::optional<std::string> CodedStoreCode(const CodedField& coded, int itemIndex,
                                          const std::string& text);

// Display of the guide's due day: 0 (integer part) and null show an empty edit; any other
// value its ordinary number text.
std::string DueDayText(bool isNull, double value, const std::string& plainText);

}  // namespace ger::module
