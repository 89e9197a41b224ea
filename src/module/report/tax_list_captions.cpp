/*
 * Walks the register's design tree and gathers list items and check box captions by data field.
 * The tree is parsed on the first request and the result is kept for the life of the program, so
 * later calls only read it.
 */
#include "module/report/tax_list_captions.h"

#include "base/design_parser.h"
#include "module/shell/module_designs.h"

namespace ger::module {

namespace {

const DesignValue* property(const DesignObject& object, const std::string& name) {
  for (const DesignProperty& p : object.properties) {
    if (p.name == name) return &p.value;
  }
  return nullptr;
}

// An object needs a DataField to count; one with items is taken whatever its class. Parents come
// before their children, which gives the options their order.
void collect(const DesignObject& object, TaxListCaptions& captions) {
  if (const DesignValue* field = property(object, "DataField")) {
    if (const DesignValue* items = property(object, "Items.Strings")) {
      captions.items.emplace_back(field->asString(), items->asStrings());
    } else if (object.className == "TDBCheckBox") {
      const DesignValue* caption = property(object, "Caption");
      const DesignValue* checked = property(object, "ValueChecked");
      // A check box whose design omits ValueChecked is taken as ticked by "S".
      captions.options.push_back({field->asString(), caption ? caption->asString() : "",
                                  checked ? checked->asString() : "S"});
    }
  }
  for (const DesignObject& child : object.children) collect(child, captions);
}

}  // namespace

std::vector<std::string> TaxListCaptions::itemsOf(const std::string& field) const {
  for (const auto& [name, list] : items) {
    if (name == field) return list;
  }
  // An unknown field gives an empty list, not an error.
  return {};
}

const TaxListCaptions& TaxListCaptionsFromDesign() {
  static const TaxListCaptions captions = [] {
    TaxListCaptions read;
    collect(ParseDesign(FrmImpostoDesign()), read);
    return read;
  }();
  return captions;
}

}  // namespace ger::module
