#pragma once
// TForm: a window holding controls. It owns the focus of its controls and dispatches keys.

#include <string>

#include "ui/win_control.h"

class TMainMenu;
class TMenuItem;

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };

class TForm : public TWinControl {
 public:
  COMPONENT_CLASS(TForm, TWinControl)
  explicit TForm(TComponent* owner);
  ~TForm() override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDestroy;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  bool KeyPreview = false;
  TWindowState WindowState = wsNormal;
  TFormStyle FormStyle = fsNormal;
  TPosition Position = poDesigned;
  std::string HelpFile;
  int ClientWidth = 0;
  int ClientHeight = 0;
  TMainMenu* Menu = nullptr;

  int ModalResult() const { return m_modalResult; }
  // A non-zero result closes a form shown modally.
  void SetModalResult(int result);

  // Fires OnCreate. Whoever constructs a form calls it once, after the derived constructor
  // loaded the design and bound the handlers (TApplication::CreateForm does).
  virtual void AfterConstruction();

  // The focused control, or nullptr. Setting it moves the focus as SetFocus does
  // (FocusByKeyOrCode).
  TWinControl* ActiveControl() const { return m_activeControl; }
  void SetActiveControl(TWinControl* control);
  // Moves the focus (nullptr: none). The old control's ValidateExit, UpdateDataLink and OnExit
  // run first; if one raises the focus stays. The new control becomes focused before its
  // OnEnter runs. A move made inside those handlers stands.
  void FocusControl(TWinControl* control);
  // The focus move of Tab and of code (SetFocus, ActiveControl): FocusControl, then, when the
  // focus landed on control (also when it was there already), its EnteredByKeyOrCode. A click
  // moves the focus with FocusControl alone.
  void FocusByKeyOrCode(TWinControl* control);
  // The next (or previous) control that Tab reaches from the focused one, or nullptr.
  TWinControl* FindNextControl(TWinControl* current, bool forward) const;
  // Tab / Shift+Tab.
  void SelectNext(bool forward);

  // Shows the form: OnShow when it was hidden; a shown form only comes to the front.
  void Show();
  // Shows the form through the application's modal runner and returns its result.
  int ShowModal();
  void Hide();
  // OnCloseQuery may refuse; OnClose decides the action (caHide by default, caMinimize for an
  // MDI child). caFree disposes of the form once the current user input has finished.
  void Close();
  bool Showing() const { return Visible(); }
  // Whether Close asked for the form to be freed.
  bool Releasing() const { return m_releasing; }

  // A key pressed while the form is active: the main menu's short-cuts, then OnKeyDown of the
  // form when KeyPreview, then the focused control's OnKeyDown, then Alt+letter accelerators of
  // the main menu, then the control's own handling, then Tab traversal; a key that produces a
  // character then goes on as KeyPress. While a menu is open every key goes to it.
  void DispatchKeyDown(WORD key, TShiftState shift);

  // The main-menu entry whose list the keyboard opened (Alt+letter of its caption's `&`
  // letter), or nullptr. While it is open, the letter of one of its entries chooses that entry
  // (an entry with a list of its own opens it), Escape closes it, other keys do nothing.
  TMenuItem* OpenMenu() const { return m_openMenu; }
  // Closes the open menu (any input other than a key does).
  void CloseMenu() { m_openMenu = nullptr; }
  // A typed character: OnKeyPress of the form when KeyPreview, then the focused control's
  // OnKeyPress (which may change or drop it), then the control's own handling.
  void DispatchKeyPress(char key);
  // A character the user typed: its key down (letters, digits, space) as DispatchKeyDown
  // does, then the character as DispatchKeyPress; characters outside ASCII skip OnKeyPress.
  void DispatchTypedChar(char32_t character);

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  // Controls become the form's children; other components (data sets, menus) stay owned only.
  void InsertDesignChild(TComponent* child) override;
  void Loaded() override;

 private:
  friend class TWinControl;
  void controlRemoved(TWinControl* control);
  // The key-down phase of a key: false when something used the key (set it to 0).
  bool keyDownPhase(WORD& key, TShiftState shift);
  // The focused control when it can take input, else nullptr.
  TWinControl* inputTarget() const;
  // Alt+letter on the main menu: true when an entry took the key.
  bool menuAccelerator(WORD key, TShiftState shift);
  // A key while a menu is open.
  void openMenuKey(WORD key, TShiftState shift);
  // Chooses an entry by the keyboard: opens its list or clicks it.
  void chooseByKeyboard(TMenuItem* item);

  TWinControl* m_activeControl = nullptr;
  TWinControl* m_exiting = nullptr;
  unsigned m_focusMoves = 0;
  bool m_releasing = false;
  bool m_modal = false;
  int m_modalResult = 0;
  std::string m_activeControlName;
  std::string m_menuName;
  TMenuItem* m_openMenu = nullptr;
};
