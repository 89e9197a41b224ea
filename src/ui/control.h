#pragma once
// TControl: anything shown on a form (labels, speed buttons, bevels and every windowed control).
// Plain properties are public members; properties whose change has effects are accessors.

#include <string>

#include "base/component.h"
#include "ui/events.h"
#include "ui/graphics.h"

class TWinControl;
class TForm;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TCursor : int { crDefault = 0, crArrow = -2, crHourGlass = -11, crSQLWait = -17, crHandPoint = -21 };

class TControl : public TComponent {
 public:
  COMPONENT_CLASS(TControl, TComponent)
  explicit TControl(TComponent* owner);
  ~TControl() override;

  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  TAlign Align = alNone;
  TColor Color = clBtnFace;
  TFont Font;
  std::string Hint;
  bool ShowHint = false;
  int HelpContext = 0;
  TCursor Cursor = crDefault;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

  TWinControl* Parent() const { return m_parent; }
  // Moves the control into another parent's child list (nullptr detaches it).
  void SetParent(TWinControl* parent);
  // The form the control lies on, or nullptr.
  TForm* ParentForm() const;

  bool Enabled() const { return m_enabled; }
  virtual void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool Visible() const { return m_visible; }
  virtual void SetVisible(bool visible) { m_visible = visible; }
  // Visible itself and through every parent up to the form, pages included (an inactive page
  // hides its controls).
  bool Showing() const;
  // Enabled itself and through every parent.
  bool EnabledInChain() const;

  // The caption of labels, buttons, panels, group boxes and pages; the text of edits.
  const std::string& Caption() const { return m_caption; }
  virtual void SetCaption(const std::string& caption) { m_caption = caption; }

  // Runs OnClick. Controls whose click changes state (check boxes, radio buttons) do that
  // first in their own Click.
  virtual void Click();
  // A user's mouse click on the control; user_input calls it only on a showing, enabled
  // control. Windowed controls take the focus first.
  virtual void UserClick();

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 protected:
  std::string m_caption;
  // Whether designs may set Caption (labels, buttons, panels, pages, forms...).
  bool m_hasCaption = false;

 private:
  friend class TWinControl;
  TWinControl* m_parent = nullptr;
  bool m_enabled = true;
  bool m_visible = true;
};

// A control without a window of its own (labels, speed buttons, bevels, images): it never
// takes the focus.
class TGraphicControl : public TControl {
 public:
  COMPONENT_CLASS(TGraphicControl, TControl)
  using TControl::TControl;
};
