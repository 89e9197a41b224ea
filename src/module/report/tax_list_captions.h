#pragma once
// The texts the list of taxes prints for stored codes, read from the register's own design so
// that the report and the form show the same words: the items of the coded lists and the
// captions of the option check boxes.

#include <string>
#include <vector>

namespace ger::module {

struct OptionCaption {
  std::string field;    // the flag of cdsImposto
  std::string caption;  // the check box's caption
  std::string checked;  // the stored value that ticks it
};

struct TaxListCaptions {
  std::vector<std::string> itemsOf(const std::string& field) const;

  std::vector<std::pair<std::string, std::vector<std::string>>> items;  // by DataField
  std::vector<OptionCaption> options;  // in the design's order
};

// Read once from the register's design.
const TaxListCaptions& TaxListCaptionsFromDesign();

}  // namespace ger::module
