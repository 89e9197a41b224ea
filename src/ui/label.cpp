/*
 * Reads a label's design properties and links it to the control it serves. That link takes two
 * steps: the design gives only a name, which is kept until Loaded resolves it to an object.
 */
#include "ui/label.h"

#include "base/design_loader.h"
#include "ui/design_reader_p.h"
#include "ui/win_control.h"

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) { m_hasCaption = true; }

bool TLabel::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Alignment") {
    // The table lists the accepted design names with their values; the last argument names the
    // property.
    Alignment = design::Enum<TAlignment>(value, {{"taLeftJustify", taLeftJustify},
                                                 {"taRightJustify", taRightJustify},
                                                 {"taCenter", taCenter}}, "Alignment");
  } else if (name == "Layout") {
    Layout = design::Enum<TTextLayout>(
        value, {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}}, "Layout");
  } else if (name == "AutoSize") AutoSize = value.asBoolean();
  else if (name == "WordWrap") WordWrap = value.asBoolean();
  else if (name == "Transparent") Transparent = value.asBoolean();
  else if (name == "ShowAccelChar") ShowAccelChar = value.asBoolean();
  else if (name == "FocusControl") m_focusControlName = value.asString();
  else return TGraphicControl::SetDesignProperty(name, value);
  return true;
}

void TLabel::Loaded() {
  // Looked up here because the named control may come later in the design than the label.
  FocusControl = ResolveReferenceAs<TWinControl>(*this, "FocusControl", m_focusControlName);
}
