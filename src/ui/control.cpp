/*
 * Gives controls their place in the parent chain and answers questions that depend on it: the form
 * at the top, whether the control shows and whether it is enabled. SetParent is the one place here
 * that changes the link, and it keeps the parent's own list in step. Design properties are read
 * here after the derived classes have taken theirs, and what remains goes to TComponent.
 */
#include "ui/control.h"

#include "ui/design_reader_p.h"
#include "ui/form.h"
#include "ui/win_control.h"

namespace {

// Visual properties that designs carry and the headless library has no use for.
bool isCosmeticProperty(const std::string& name) {
  static const char* const kNames[] = {
      "ParentFont", "ParentColor", "ParentShowHint", "ParentCtl3D", "Ctl3D", "Anchors",
      "DragMode", "DragCursor", "DragKind", "ParentBiDiMode", "BiDiMode", "Font.Charset",
      "Font.Pitch", "ImeMode", "ImeName", "Constraints.MinHeight", "Constraints.MinWidth",
      "Constraints.MaxHeight", "Constraints.MaxWidth", "AutoSize", "BorderWidth"};
  for (const char* n : kNames) {
    if (name == n) return true;
  }
  return false;
}

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// Leaves the parent's list so that it keeps no pointer to a destroyed control. The derived parts
// are already gone here, so virtual calls on this object reach TControl's versions.
TControl::~TControl() { SetParent(nullptr); }

void TControl::SetParent(TWinControl* parent) {
  // Setting the same parent again does nothing, so the control is not removed and inserted anew.
  if (parent == m_parent) return;
  if (m_parent) m_parent->removeControl(this);
  // The old parent is told while m_parent still names it, and the new one only after m_parent has
  // changed.
  m_parent = parent;
  if (m_parent) m_parent->insertControl(this);
}

// Climbs to the topmost control and returns it if it is a form, otherwise null. A form without a
// parent returns itself; a form placed inside another control is passed over for the top one.
TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->Parent()) c = c->Parent();
  return const_cast<TForm*>(dynamic_cast<const TForm*>(c));
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->Parent()) {
    // A form is the top of the chain: its controls count as showing whether it is shown or not,
    // so that code may focus them while it prepares the form.
    if (c->Parent() == nullptr && dynamic_cast<const TForm*>(c)) return true;
    if (!c->Visible()) return false;
    // A visible control still counts as hidden when its parent is not displaying its children.
    if (c->Parent() && !c->Parent()->ShowsChildren()) return false;
  }
  return true;
}

// One disabled ancestor, the form included, disables the control without changing its own Enabled
// value.
bool TControl::EnabledInChain() const {
  for (const TControl* c = this; c; c = c->Parent()) {
    if (!c->Enabled()) return false;
  }
  return true;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::UserClick() { Click(); }

// Enabled, Visible and Caption are written straight to their fields. Font.Height is turned from
// pixels at 96 per inch into points, with 48 added to round to the nearest: -9 gives (648 + 48) /
// 96 = 7, and -11 gives (792 + 48) / 96 = 8.
bool TControl::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Left") Left = design::Int(value);
  else if (name == "Top") Top = design::Int(value);
  else if (name == "Width") Width = design::Int(value);
  else if (name == "Height") Height = design::Int(value);
  else if (name == "Align") {
    Align = design::Enum<TAlign>(value, {{"alNone", alNone}, {"alTop", alTop},
                                         {"alBottom", alBottom}, {"alLeft", alLeft},
                                         {"alRight", alRight}, {"alClient", alClient},
                                         {"alCustom", alCustom}}, "Align");
  } else if (name == "Color") Color = design::Color(value);
  else if (name == "Font.Style") {
    Font.Style = design::Set<TFontStyle>(value, {{"fsBold", fsBold}, {"fsItalic", fsItalic},
                                                 {"fsUnderline", fsUnderline},
                                                 {"fsStrikeOut", fsStrikeOut}}, "Font.Style");
  } else if (name == "Font.Color") Font.Color = design::Color(value);
  else if (name == "Font.Name") Font.Name = value.asString();
  else if (name == "Font.Size") Font.Size = design::Int(value);
  else if (name == "Font.Height") Font.Size = (-design::Int(value) * 72 + 48) / 96;
  else if (name == "Enabled") m_enabled = value.asBoolean();
  else if (name == "Visible") m_visible = value.asBoolean();
  else if (name == "Caption" && m_hasCaption) m_caption = value.asString();
  else if (name == "Hint") Hint = value.asString();
  else if (name == "ShowHint") ShowHint = value.asBoolean();
  else if (name == "HelpContext") HelpContext = design::Int(value);
  else if (name == "Cursor") {
    Cursor = design::Enum<TCursor>(value, {{"crDefault", crDefault}, {"crArrow", crArrow},
                                           {"crHourGlass", crHourGlass}, {"crSQLWait", crSQLWait},
                                           {"crHandPoint", crHandPoint}}, "Cursor");
  } else if (isCosmeticProperty(name)) {
    // Reported as handled although nothing is stored, so the name does not reach TComponent.
    return true;
  } else {
    return TComponent::SetDesignProperty(name, value);
  }
  return true;
}
