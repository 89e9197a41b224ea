/*
 * Loads the border, through the panel's identifier lookup, and both scroll positions from the
 * design.
 */
#include "ui/scroll_box.h"

#include "ui/design_reader_p.h"

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) {}

bool TScrollBox::SetDesignProperty(const std::string& name, const DesignValue& value) {
  // The two Position names must be tested before the prefix tests below, which would match them
  // and drop their values.
  if (name == "BorderStyle") BorderStyle = BorderStyleFromIdent(value.asString());
  else if (name == "HorzScrollBar.Position") HorzScrollPosition = design::Int(value);
  else if (name == "VertScrollBar.Position") VertScrollPosition = design::Int(value);
  else if (name.rfind("HorzScrollBar.", 0) == 0 || name.rfind("VertScrollBar.", 0) == 0 ||
           name == "AutoScroll") {
    // Scroll bar appearance only.
  } else {
    return TWinControl::SetDesignProperty(name, value);
  }
  return true;
}
