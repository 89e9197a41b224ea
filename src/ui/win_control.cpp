/*
 * Holds the child list and the tab order of a windowed control and carries its focus requests to
 * the form. The focus itself lives in the form, as its ActiveControl: Focused compares against it,
 * while SetFocus and a click ask the form to move it. The form is also told when a windowed
 * control leaves, so that it can let go of it.
 */
#include "ui/win_control.h"

#include <algorithm>

#include "base/exceptions.h"
#include "ui/design_reader_p.h"
#include "ui/form.h"

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // The form is left out because, when it is the object being destroyed, its own TForm part is
  // already gone here. Children get m_parent cleared directly, which leaves m_controls unchanged
  // during the loop.
  if (TForm* form = ParentForm(); form && form != static_cast<TControl*>(this)) {
    form->controlRemoved(this);
  }
  // Children outliving their parent (they belong to the form, not to it) are detached.
  for (TControl* child : m_controls) child->m_parent = nullptr;
  m_controls.clear();
}

void TWinControl::insertControl(TControl* control) {
  m_controls.push_back(control);
  // A tab order set beforehand is kept; a negative one becomes the number of other windowed
  // children. After a label and two edits, a third edit gets 2, as the label does not count.
  if (auto* win = dynamic_cast<TWinControl*>(control); win && win->m_tabOrder < 0) {
    int windowed = 0;
    for (TControl* c : m_controls) {
      if (c != control && dynamic_cast<TWinControl*>(c)) ++windowed;
    }
    win->m_tabOrder = windowed;
  }
}

void TWinControl::removeControl(TControl* control) {
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    // The form hears of the removal while the control is still in the list.
    if (TForm* form = ParentForm()) form->controlRemoved(win);
  }
  auto it = std::find(m_controls.begin(), m_controls.end(), control);
  if (it != m_controls.end()) m_controls.erase(it);
}

std::vector<TWinControl*> TWinControl::TabList() const {
  std::vector<TWinControl*> list;
  for (TControl* c : m_controls) {
    if (auto* win = dynamic_cast<TWinControl*>(c)) list.push_back(win);
  }
  // Equal orders are allowed, hence the stable sort: children A, B, C with orders 1, 0, 1 come out
  // as B, A, C.
  std::stable_sort(list.begin(), list.end(), [](const TWinControl* a, const TWinControl* b) {
    return a->m_tabOrder < b->m_tabOrder;
  });
  return list;
}

bool TWinControl::ContainsControl(const TControl* control) const {
  // The walk starts at the control itself, so a control contains itself; null gives false.
  for (const TControl* c = control; c; c = c->Parent()) {
    if (c == this) return true;
  }
  return false;
}

bool TWinControl::CanFocus() const {
  return ParentForm() != nullptr && EnabledInChain() && Showing();
}

bool TWinControl::Focused() const {
  const TForm* form = ParentForm();
  return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) {
    throw EInvalidOperation("Não é possível focar um controle desabilitado ou invisível.");
  }
  ParentForm()->FocusByKeyOrCode(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::KeyDown(WORD&, TShiftState) {}

void TWinControl::KeyPress(char&) {}

void TWinControl::KeyPressText(char32_t) {}

bool TWinControl::focusForClick() {
  TForm* form = ParentForm();
  if (!form || !CanFocus()) return true;
  form->FocusControl(this);
  return form->ActiveControl() == this;
}

void TWinControl::UserClick() {
  if (focusForClick()) Click();
}

bool TWinControl::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "TabOrder") m_tabOrder = design::Int(value);
  else if (name == "TabStop") TabStop = value.asBoolean();
  else return TControl::SetDesignProperty(name, value);
  return true;
}

void TWinControl::InsertDesignChild(TComponent* child) {
  if (auto* control = dynamic_cast<TControl*>(child)) {
    control->SetParent(this);
    return;
  }
  TControl::InsertDesignChild(child);
}
