/*
 * Turns designer identifiers into bevel, border and alignment values and stores them in the panel.
 * The two lookup functions take bare text, so that other controls, such as the scroll box, can
 * share them. Names the panel does not know go on to the base class.
 */
#include "ui/panel.h"

#include "ui/design_reader_p.h"

TPanelBevel PanelBevelFromIdent(const std::string& ident) {
  // design::Enum takes a DesignValue, so the text is wrapped in one marked as an identifier. Outer
  // and inner bevel both come through here and so share the label "Bevel".
  DesignValue v;
  v.kind = DesignValue::Kind::Identifier;
  v.text = ident;
  return design::Enum<TPanelBevel>(
      v, {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}},
      "Bevel");
}

TBorderStyle BorderStyleFromIdent(const std::string& ident) {
  DesignValue v;
  v.kind = DesignValue::Kind::Identifier;
  v.text = ident;
  return design::Enum<TBorderStyle>(v, {{"bsNone", bsNone}, {"bsSingle", bsSingle}}, "BorderStyle");
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner) { m_hasCaption = true; }

// Names that concern appearance only are accepted without storing their value; returning true
// keeps them from the base class.
bool TPanel::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "BevelOuter") BevelOuter = PanelBevelFromIdent(value.asString());
  else if (name == "BevelInner") BevelInner = PanelBevelFromIdent(value.asString());
  else if (name == "BevelWidth") BevelWidth = design::Int(value);
  else if (name == "BorderWidth") BorderWidth = design::Int(value);
  else if (name == "BorderStyle") BorderStyle = BorderStyleFromIdent(value.asString());
  else if (name == "Alignment") {
    Alignment = design::Enum<TAlignment>(value, {{"taLeftJustify", taLeftJustify},
                                                 {"taRightJustify", taRightJustify},
                                                 {"taCenter", taCenter}}, "Alignment");
  } else if (name == "FullRepaint" || name == "Locked" || name == "UseDockManager") {
    // Appearance only.
  } else {
    return TWinControl::SetDesignProperty(name, value);
  }
  return true;
}
