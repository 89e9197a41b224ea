#pragma once
// TWinControl: a control that can hold the focus and contain other controls.

#include <vector>

#include "ui/control.h"

class TWinControl : public TControl {
 public:
  COMPONENT_CLASS(TWinControl, TControl)
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  bool TabStop = false;
  int TabOrder() const { return m_tabOrder; }
  void SetTabOrder(int order) { m_tabOrder = order; }

  // Child controls in insertion order.
  const std::vector<TControl*>& Controls() const { return m_controls; }
  int ControlCount() const { return static_cast<int>(m_controls.size()); }
  // Windowed children sorted by TabOrder (insertion order among equals).
  std::vector<TWinControl*> TabList() const;
  bool ContainsControl(const TControl* control) const;

  // Whether the children are showing when this control is: false for a page that is not the
  // active one of its page control.
  virtual bool ShowsChildren() const { return true; }

  // Enabled and showing through every parent, on a form.
  bool CanFocus() const;
  bool Focused() const;
  // Moves the form's focus here (the exit chain of the focused control, then OnEnter).
  // Throws EInvalidOperation when CanFocus() is false.
  void SetFocus();

  // --- hooks of the focus move, in the order the form runs them ---
  // Checks the control's own input before it is left (a masked edit's required positions).
  // May raise: the focus then stays.
  virtual void ValidateExit() {}
  // Data-aware controls write their pending text to the field. May raise: the focus stays.
  virtual void UpdateDataLink() {}
  // Runs OnExit.
  virtual void DoExit();
  // After OnExit has run without raising: a data-aware control shows its field again.
  virtual void AfterExit() {}
  // Runs OnEnter.
  virtual void DoEnter();
  // The focus came by Tab or by code (also onto the control that already had it), never by a
  // click: edits select their whole text, so that typing replaces it.
  virtual void EnteredByKeyOrCode() {}

  // --- keyboard, called by the form's dispatch for the focused control ---
  // The control's own handling of a key after OnKeyDown; sets Key to 0 when it used it.
  virtual void KeyDown(WORD& Key, TShiftState Shift);
  // The control's own handling of a character after OnKeyPress passed it (Key != 0).
  virtual void KeyPress(char& Key);
  // A character outside ASCII (UTF-8 text typed by the user); it bypasses OnKeyPress.
  virtual void KeyPressText(char32_t character);
  // Whether the control takes Tab itself (a grid with dgTabs, a memo with WantTabs).
  virtual bool WantsTab() const { return false; }
  // Whether the control takes arrows itself (lists, edits, grids); else arrows do nothing.
  virtual bool WantsArrows() const { return false; }

  void UserClick() override;

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  // Controls written inside this one's block become its children; other components stay
  // owned by the form only when this is the form (see TForm).
  void InsertDesignChild(TComponent* child) override;

 protected:
  // The focus move of a user's click: false when a handler of the move sent the focus elsewhere,
  // so that the click does not land. A control that cannot take the focus is clicked as it is.
  bool focusForClick();

 private:
  friend class TControl;
  void insertControl(TControl* control);
  void removeControl(TControl* control);

  std::vector<TControl*> m_controls;
  int m_tabOrder = -1;
};
