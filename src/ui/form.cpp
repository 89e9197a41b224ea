/*
 * Runs a window's life (show, modal result, close, release), the focus among its controls, and the
 * path of keys and typed characters. Focus changes go through FocusControl, which fires exit and
 * enter handlers and lets a move made inside them win. Key input first passes keyDownPhase, where
 * menus, handlers, Tab and the dialog buttons may use it up; what is left goes on as a character
 * to the focused control. Handlers may change the focus or the key at nearly any step, so state is
 * read again after they run.
 */
#include "ui/form.h"

#include <algorithm>
#include <vector>

#include "base/design_loader.h"
#include "base/exceptions.h"
#include "base/scope_exit.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/design_reader_p.h"
#include "ui/dialog_service.h"
#include "ui/menu.h"

namespace {

// Every windowed control below parent, depth first in tab order.
void collectTabOrder(const TWinControl* parent, std::vector<TWinControl*>& out) {
  // A container comes before its own children, so Tab reaches it first if it is a tab stop itself.
  for (TWinControl* c : parent->TabList()) {
    out.push_back(c);
    collectTabOrder(c, out);
  }
}

// The virtual key of a typed character (letters, digits, space), or 0.
WORD typedCharKey(char32_t c, TShiftState& shift) {
  // The virtual keys of letters are the upper-case ASCII codes: 'a' (97) gives 65, the key 'A',
  // without shift, while a typed 'A' gives the same key with ssShift.
  if (c >= U'a' && c <= U'z') return static_cast<WORD>(c - 32);
  if (c >= U'A' && c <= U'Z') {
    shift = {ssShift};
    return static_cast<WORD>(c);
  }
  if (c >= U'0' && c <= U'9') return static_cast<WORD>(c);
  if (c == U' ') return VK_SPACE;
  return 0;
}

// The default (Enter) or cancel (Escape) button of the form that can take the click.
TButton* findDialogButton(const TWinControl* parent, bool wantDefault) {
  for (TControl* c : parent->Controls()) {
    if (auto* button = dynamic_cast<TButton*>(c)) {
      // A disabled or hidden default button is passed over and the search goes on, so another
      // button marked the same way can take the key.
      if ((wantDefault ? button->Default : button->Cancel) && button->CanFocus()) return button;
    }
    if (auto* win = dynamic_cast<TWinControl*>(c)) {
      if (TButton* found = findDialogButton(win, wantDefault)) return found;
    }
  }
  return nullptr;
}

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  m_hasCaption = true;
  // A form starts hidden, so that the first Show does not return early and fires OnShow.
  SetVisible(false);
}

TForm::~TForm() {
  if (OnDestroy) {
    try {
      OnDestroy(this);
    } catch (...) {
      // A destructor cannot report; the form goes anyway.
    }
  }
  // Cleared before the owned components are deleted below, so that neither pointer is left on a
  // deleted control.
  m_activeControl = nullptr;
  m_exiting = nullptr;
  // The owned components go while the form is still whole, so that their own clean-up may
  // refer to the form.
  while (ComponentCount() > 0) delete Components().back();
  if (Application) Application->formDestroyed(this);
}

void TForm::AfterConstruction() {
  if (OnCreate) OnCreate(this);
}

void TForm::SetActiveControl(TWinControl* control) {
  // nullptr passes this check and clears the focus.
  if (control && !control->CanFocus()) {
    throw EInvalidOperation("Não é possível focar um controle desabilitado ou invisível.");
  }
  FocusByKeyOrCode(control);
}

void TForm::FocusByKeyOrCode(TWinControl* control) {
  FocusControl(control);
  // The handlers run by FocusControl may have sent the focus elsewhere; then control was not
  // entered and must not be told so.
  if (control && m_activeControl == control) control->EnteredByKeyOrCode();
}

namespace {

// The containers of a control below the form, innermost first.
std::vector<TWinControl*> containersOf(const TWinControl* control, const TForm* form) {
  // The form itself is left out of the chain, so a focus move inside it does not fire its own
  // enter or exit.
  std::vector<TWinControl*> chain;
  for (TWinControl* p = control ? control->Parent() : nullptr; p && p != form; p = p->Parent()) {
    chain.push_back(p);
  }
  return chain;
}

bool holds(const std::vector<TWinControl*>& chain, const TWinControl* container) {
  return std::find(chain.begin(), chain.end(), container) != chain.end();
}

}  // namespace

void TForm::FocusControl(TWinControl* control) {
  if (control == m_activeControl) return;
  TWinControl* old = m_activeControl;
  // The number marks this move. A nested FocusControl that really moves the focus raises the
  // counter, and the outer call sees the difference and gives way.
  const unsigned move = ++m_focusMoves;
  const std::vector<TWinControl*> oldContainers = containersOf(old, this);
  const std::vector<TWinControl*> newContainers = containersOf(control, this);
  // A move requested while old is being left (from its exit handlers) does not leave it again.
  if (old && old != m_exiting) {
    {
      // While old is marked as exiting, a nested move skips its exit steps, which prevents endless
      // recursion when an exit handler moves the focus. An exception from these steps leaves
      // before m_activeControl is assigned, so the focus stays on old.
      const ValueRollback exiting(m_exiting, old);
      old->ValidateExit();
      old->UpdateDataLink();
      old->DoExit();
      // The containers the focus leaves, innermost first; those holding both stay entered.
      for (TWinControl* container : oldContainers) {
        // The chain runs outwards, so once one container holds both controls, all those further
        // out do too.
        if (holds(newContainers, container)) break;
        container->DoExit();
        if (move != m_focusMoves) break;
      }
    }
    old->AfterExit();
    // A move made inside the exit handlers stands.
    if (move != m_focusMoves) return;
  }
  m_activeControl = control;
  // The containers the focus enters, outermost first, before the control itself.
  for (auto it = newContainers.rbegin(); it != newContainers.rend(); ++it) {
    // Here the order is outermost first, so the shared containers come at the start and are
    // skipped rather than ending the loop.
    if (holds(oldContainers, *it)) continue;
    (*it)->DoEnter();
    // An enter handler moved the focus on; entering control now would fire its OnEnter without it
    // having the focus.
    if (move != m_focusMoves) return;
  }
  if (control) control->DoEnter();
}

TWinControl* TForm::FindNextControl(TWinControl* current, bool forward) const {
  std::vector<TWinControl*> order;
  collectTabOrder(this, order);
  const int n = static_cast<int>(order.size());
  if (n == 0) return nullptr;
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (order[static_cast<std::size_t>(i)] == current) start = i;
  }
  // With no current control the search starts just outside the list: of 3 controls, forward starts
  // at 2 so that step 1 gives index 0, and backward starts at 0 so that step 1 gives index 2.
  if (start < 0) start = forward ? n - 1 : 0;
  for (int step = 1; step <= n; ++step) {
    // The added n keeps the index from going negative, as % keeps the sign of its left operand:
    // from 0 back one step of 3 is (-1 + 3) % 3 = 2.
    const int i = ((start + (forward ? step : -step)) % n + n) % n;
    TWinControl* c = order[static_cast<std::size_t>(i)];
    // The last step comes round to the start, hence the test against current: a lone tab stop
    // yields nullptr, not itself.
    if (c != current && c->TabStop && c->CanFocus()) return c;
  }
  return nullptr;
}

void TForm::SelectNext(bool forward) {
  TWinControl* next = FindNextControl(m_activeControl, forward);
  if (!next) return;
  FocusByKeyOrCode(next);
}

void TForm::Show() {
  if (Application) Application->BringToFront(this);
  // A form already shown gets no second OnShow and keeps its focus.
  if (Visible()) return;
  SetVisible(true);
  if (OnShow) OnShow(this);
  // A form that is shown has a focused control: the designed one, or the first in tab order.
  if (!m_activeControl && Visible()) {
    // OnShow may have set the focus or hidden the form again, so this part runs only if neither
    // happened. The designed control is skipped when it cannot take the focus at this moment.
    TWinControl* first = nullptr;
    TComponent* designed = m_activeControlName.empty() ? nullptr : FindComponent(m_activeControlName);
    if (auto* win = dynamic_cast<TWinControl*>(designed); win && win->CanFocus()) first = win;
    if (!first) first = FindNextControl(nullptr, true);
    if (first) FocusByKeyOrCode(first);
  }
}

int TForm::ShowModal() {
  m_modalResult = 0;
  // Set before Show, so that a modal result given in an OnShow handler already closes the form.
  m_modal = true;
  Show();
  if (Application && Application->ModalRunner) return Application->ModalRunner(*this);
  // Without a modal runner nothing waits for the user, and the form stays shown.
  return mrNone;
}

void TForm::SetModalResult(int result) {
  m_modalResult = result;
  if (result != 0 && m_modal) Close();
}

void TForm::Hide() {
  if (!Visible()) return;
  SetVisible(false);
  // Ends the modal state, so that a result set after a later plain Show does not close the form.
  m_modal = false;
  if (OnHide) OnHide(this);
}

void TForm::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  // The default is chosen first so that OnClose can see and replace it.
  TCloseAction action = FormStyle == fsMDIChild ? caMinimize : caHide;
  if (OnClose) OnClose(this, action);
  switch (action) {
    case caNone:
      return;
    case caHide:
      Hide();
      return;
    case caMinimize:
      // The form stays visible here: OnHide does not fire and the modal state is kept.
      WindowState = wsMinimized;
      return;
    case caFree:
      // The form is hidden at once but freed by the application later, since Close often runs
      // inside a handler of the form or its controls, which still needs them alive.
      Hide();
      m_releasing = true;
      if (Application) Application->Release(this);
      return;
  }
}

TWinControl* TForm::inputTarget() const {
  // Tested for each key, because the focused control may have been disabled or hidden since it got
  // the focus.
  return m_activeControl && m_activeControl->CanFocus() ? m_activeControl : nullptr;
}

namespace {

// The accelerator letter a key stands for (letters and digits), or 0.
char acceleratorOf(WORD key, TShiftState shift) {
  // Ctrl+Alt combinations therefore open no menu.
  if (shift.Contains(ssCtrl)) return 0;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return static_cast<char>(key);
  return 0;
}

}  // namespace

void TForm::chooseByKeyboard(TMenuItem* item) {
  // An unavailable entry is ignored and an open list stays open.
  if (!item->Available()) return;
  if (item->Count() > 0) {
    m_openMenu = item;
    return;
  }
  // The menu closes before the entry's handler runs, so the handler sees the form as usual.
  m_openMenu = nullptr;
  item->Click();
}

void TForm::openMenuKey(WORD key, TShiftState shift) {
  if (key == VK_ESCAPE) {
    m_openMenu = nullptr;
    return;
  }
  if (const char letter = acceleratorOf(key, shift)) {
    // Letters that match no entry are dropped; keyDownPhase has already kept the key from the
    // form.
    if (TMenuItem* item = EntryWithHotkey(*m_openMenu, letter)) chooseByKeyboard(item);
  }
}

bool TForm::menuAccelerator(WORD key, TShiftState shift) {
  if (!Menu || !shift.Contains(ssAlt)) return false;
  const char letter = acceleratorOf(key, shift);
  if (!letter) return false;
  TMenuItem* item = EntryWithHotkey(*Menu->Items(), letter);
  // False lets the key go on to the focused control as if there were no such entry.
  if (!item || !item->Available()) return false;
  chooseByKeyboard(item);
  return true;
}

bool TForm::keyDownPhase(WORD& key, TShiftState shift) {
  // Returns true only when the key is still unused and may produce a character. Handlers take the
  // key by reference and use it up by setting it to 0, which is tested after each of them.
  if (key == 0) return false;
  if (m_openMenu) {
    // The open list has the keyboard: nothing reaches the form or its controls.
    openMenuKey(key, shift);
    return false;
  }
  if (Menu) {
    // Short-cuts come before any handler, so neither KeyPreview nor the focused control can hold
    // one back.
    if (TMenuItem* item = Menu->Items()->FindShortCut(ShortCut(key, shift))) {
      item->Click();
      return false;
    }
  }
  if (KeyPreview && OnKeyDown) {
    OnKeyDown(this, key, shift);
    if (key == 0) return false;
  }
  // Read after the form's OnKeyDown, which may have moved the focus.
  TWinControl* target = inputTarget();
  if (target && target->OnKeyDown) {
    target->OnKeyDown(target, key, shift);
    if (key == 0) return false;
  }
  if (menuAccelerator(key, shift)) return false;
  // Shift is allowed, as it only turns the direction; Ctrl+Tab and Alt+Tab are left to the steps
  // below.
  const bool plainTab = key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
  if (plainTab && !(target && target->WantsTab())) {
    SelectNext(!shift.Contains(ssShift));
    return false;
  }
  if (target) {
    target->KeyDown(key, shift);
    if (key == 0) return false;
  }
  // This comes after the control's KeyDown, so a control that uses Enter or Escape itself sets the
  // key to 0 and no button is clicked.
  if ((key == VK_RETURN || key == VK_ESCAPE) && shift.Empty()) {
    if (TButton* button = findDialogButton(this, key == VK_RETURN)) {
      button->UserClick();
      return false;
    }
  }
  return true;
}

void TForm::DispatchKeyDown(WORD key, TShiftState shift) {
  // The phase works on this local key, so a key changed by a handler also changes the character
  // made from it.
  if (!keyDownPhase(key, shift)) return;
  const char c = KeyToChar(key, shift);
  if (c == 0) return;
  // The focused control is asked afresh, since a handler may have moved the focus to one that does
  // not want tabs.
  if (c == '\t' && !(inputTarget() && inputTarget()->WantsTab())) return;
  DispatchKeyPress(c);
}

void TForm::DispatchKeyPress(char key) {
  if (KeyPreview && OnKeyPress) {
    // The handler may put another character in key, which the focused control then gets instead; 0
    // drops it.
    OnKeyPress(this, key);
    if (key == 0) return;
  }
  TWinControl* target = inputTarget();
  if (!target) return;
  if (target->OnKeyPress) {
    target->OnKeyPress(target, key);
    if (key == 0) return;
  }
  target->KeyPress(key);
}

void TForm::DispatchTypedChar(char32_t character) {
  TShiftState shift;
  WORD key = typedCharKey(character, shift);
  // Characters without a key, such as punctuation, skip the phase and go straight on. The typed
  // character is what is sent below, even if a handler turned the key into another one.
  if (key != 0 && !keyDownPhase(key, shift)) return;
  // OnKeyPress carries a single char, so a character such as 'é' (0xE9) goes whole to
  // KeyPressText.
  if (character < 0x80) {
    DispatchKeyPress(static_cast<char>(character));
    return;
  }
  if (TWinControl* target = inputTarget()) target->KeyPressText(character);
}

void TForm::controlRemoved(TWinControl* control) {
  // The focused control may lie deep inside the removed one, so containment is tested. The focus
  // is simply dropped, without exit handlers.
  if (m_activeControl && control->ContainsControl(m_activeControl)) m_activeControl = nullptr;
  if (m_exiting && control->ContainsControl(m_exiting)) m_exiting = nullptr;
}

bool TForm::SetDesignProperty(const std::string& name, const DesignValue& value) {
  // ActiveControl and Menu are kept as names, because the components they refer to may not have
  // been read yet; Loaded and Show look them up.
  if (name == "KeyPreview") KeyPreview = value.asBoolean();
  else if (name == "ClientWidth") ClientWidth = design::Int(value);
  else if (name == "ClientHeight") ClientHeight = design::Int(value);
  else if (name == "HelpFile") HelpFile = value.asString();
  else if (name == "ActiveControl") m_activeControlName = value.asString();
  else if (name == "Menu") m_menuName = value.asString();
  else if (name == "WindowState") {
    WindowState = design::Enum<TWindowState>(
        value, {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}},
        "WindowState");
  } else if (name == "FormStyle") {
    FormStyle = design::Enum<TFormStyle>(value, {{"fsNormal", fsNormal}, {"fsMDIChild", fsMDIChild},
                                                 {"fsMDIForm", fsMDIForm},
                                                 {"fsStayOnTop", fsStayOnTop}}, "FormStyle");
  } else if (name == "Position") {
    Position = design::Enum<TPosition>(
        value, {{"poDesigned", poDesigned}, {"poDefault", poDefault},
                {"poDefaultPosOnly", poDefaultPosOnly}, {"poDefaultSizeOnly", poDefaultSizeOnly},
                {"poScreenCenter", poScreenCenter}, {"poDesktopCenter", poDesktopCenter},
                {"poMainFormCenter", poMainFormCenter}, {"poOwnerFormCenter", poOwnerFormCenter}},
        "Position");
  } else if (name == "OldCreateOrder" || name == "PixelsPerInch" || name == "TextHeight" ||
             name == "Scaled" || name == "BorderIcons" || name == "BorderStyle" ||
             name == "AutoScroll") {
    // Layout details of the desktop window that the backends choose themselves.
  } else {
    // Names the form does not know go to the base class, whose answer is returned; those skipped
    // above count as handled.
    return TWinControl::SetDesignProperty(name, value);
  }
  return true;
}

void TForm::InsertDesignChild(TComponent* child) {
  // Only controls get a parent, and with it a place in the focus and tab order.
  if (dynamic_cast<TControl*>(child)) {
    TWinControl::InsertDesignChild(child);
  }
  // Non-visual components (data sets, menus, queries) are owned by the form and need no parent.
}

void TForm::Loaded() {
  // The ActiveControl reference is resolved here without keeping the result; Show finds the
  // control by name when it needs it.
  Menu = ResolveReferenceAs<TMainMenu>(*this, "Menu", m_menuName);
  if (!m_activeControlName.empty()) ResolveReferenceAs<TWinControl>(*this, "ActiveControl", m_activeControlName);
}
