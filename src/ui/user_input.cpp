/*
 * Turns a simulated user action into calls on the form and its controls. Each entry point wraps
 * its work in a lambda and hands it to run, which closes an open menu unless the input is a key,
 * then lets the application execute the lambda. Inside, a name is resolved to a typed control, the
 * control is checked for being reachable, and the action goes to one of its User methods or to the
 * form's key dispatch. Errors are thrown inside the lambda, so that they meet the same guard as
 * those of event handlers.
 */
#include "ui/user_input.h"

#include <algorithm>
#include <functional>

#include "base/exceptions.h"
#include "base/utf8.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/custom_edit.h"
#include "ui/custom_grid.h"
#include "ui/form.h"
#include "ui/menu_item.h"
#include "ui/page_control.h"
#include "ui/radio_group.h"
#include "ui/tab_sheet.h"

namespace UserInput {
namespace {

// Runs one input under the application's guard. Only keys go to a menu the keyboard opened;
// any other input closes it first, as a click elsewhere does.
void run(TForm& form, const std::function<void()>& fn, bool keyInput = false) {
  // The application object must exist before the call through Application below. The lambdas
  // passed as fn hold references to their caller's arguments, so fn has to finish before run
  // returns.
  InitApplication();
  if (!keyInput) form.CloseMenu();
  Application->RunInput(&form, fn);
}

// Never returns null: an unknown name and a component of the wrong type both throw, so callers use
// the result unchecked. The text in what carries its Portuguese article because it is set into
// both messages, as in "não tem a grade 'X'".
template <class T>
T* resolve(TForm& form, std::string_view name, const char* what) {
  TComponent* found = form.FindComponent(name);
  if (!found) {
    throw EInvalidOperation("O formulário '" + form.Name + "' não tem " + what + " '" +
                            std::string(name) + "'.");
  }
  T* typed = dynamic_cast<T*>(found);
  if (!typed) {
    throw EInvalidOperation("'" + std::string(name) + "' (" + found->ClassName() + ") não é " +
                            what + ".");
  }
  return typed;
}

// Whether the user can reach the control at all: showing and enabled.
bool reachable(const TControl* control) {
  return control && control->Showing() && control->EnabledInChain();
}

// The focus move of a user's click or pick on a control; false when it did not land.
bool takeFocus(TForm& form, TWinControl* control) {
  // Asking the form afterwards is what detects a refused move: an exit check or a focus handler
  // may leave the focus elsewhere, and then the caller must drop its action. FocusControl is used
  // rather than FocusByKeyOrCode because a click does not select an edit's whole text.
  if (!control->CanFocus()) return false;
  form.FocusControl(control);
  return form.ActiveControl() == control;
}

// The index callback runs before the focus moves, so an item that does not exist throws with the
// focus still where it was. On an unreachable control the callback is not run at all, so a wrong
// item raises no error there.
void pickIn(TForm& form, TWinControl* control, const std::function<int(const TStrings&)>& index) {
  if (!reachable(control)) return;
  if (auto* combo = dynamic_cast<TComboBox*>(control)) {
    const int i = index(combo->Items);
    if (!takeFocus(form, combo)) return;
    combo->UserPick(i);
  } else if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
    const int i = index(group->Items);
    if (!takeFocus(form, group)) return;
    group->UserPick(i);
  } else {
    throw EInvalidOperation("'" + control->Name + "' não é uma lista nem um grupo de opções.");
  }
}

// Returns null when the grid is disabled, hidden or did not get the focus; callers then do
// nothing. An unknown name still throws.
TCustomGrid* gridFor(TForm& form, std::string_view name) {
  TCustomGrid* grid = resolve<TCustomGrid>(form, name, "a grade");
  if (!reachable(grid) || !takeFocus(form, grid)) return nullptr;
  return grid;
}

}  // namespace

void Click(TForm& form, std::string_view control) {
  run(form, [&] {
    TControl* c = resolve<TControl>(form, control, "o controle");
    // The focus is not moved here: for a windowed control UserClick does that itself and skips the
    // click when the focus ends up elsewhere.
    if (reachable(c)) c->UserClick();
  });
}

void Click(TForm& form, TControl* control) {
  run(form, [&] {
    // Thrown inside the lambda, so a null control is reported like any other input error instead
    // of reaching the caller from outside the guard.
    if (!control) throw EInvalidOperation("Controle inexistente.");
    if (reachable(control)) control->UserClick();
  });
}

void ClickEdit(TForm& form, TCustomEdit* edit, int position) {
  run(form, [&] {
    if (!edit) throw EInvalidOperation("Controle inexistente.");
    if (reachable(edit)) edit->UserClickAt(position);
  });
}

void ClickMenu(TForm& form, std::string_view menuItem) {
  run(form, [&] {
    TMenuItem* item = resolve<TMenuItem>(form, menuItem, "a entrada de menu");
    // A disabled entry or a separator ignores the choice without an error.
    if (item->Available() && !item->IsLine()) item->Click();
  });
}

void Focus(TForm& form, std::string_view control) {
  run(form, [&] {
    TWinControl* c = resolve<TWinControl>(form, control, "o controle");
    // CanFocus is asked first because a user's Tab passes over such a control quietly, whereas
    // SetFocus would throw.
    if (reachable(c) && c->CanFocus()) form.FocusByKeyOrCode(c);
  });
}

void Focus(TForm& form, TWinControl* control) {
  run(form, [&] {
    if (!control) throw EInvalidOperation("Controle inexistente.");
    if (reachable(control) && control->CanFocus()) form.FocusByKeyOrCode(control);
  });
}

void Type(TForm& form, std::string_view text) {
  run(form, [&] {
    // The text is decoded first, so an accented letter is one key press and not one per byte.
    // Every character goes through the form, which finds the focused control anew: in "a\tb" the b
    // goes to whichever control the Tab moved to. An exception leaving a dispatch drops the rest
    // of the text.
    for (char32_t c : Utf8ToU32(text)) {
      switch (c) {
        case U'\t': form.DispatchKeyDown(VK_TAB, {}); break;
        case U'\r':
        case U'\n': form.DispatchKeyDown(VK_RETURN, {}); break;
        case U'\b': form.DispatchKeyDown(VK_BACK, {}); break;
        default: form.DispatchTypedChar(c); break;
      }
    }
  }, true);
}

void Paste(TForm& form, std::string_view text) {
  run(form, [&] {
    // The cast also gives null when nothing has the focus, so that case does nothing too. Paste is
    // not run as key input and therefore closes an open menu.
    if (auto* edit = dynamic_cast<TCustomEdit*>(form.ActiveControl())) {
      if (edit->CanFocus()) edit->UserPaste(std::string(text));
    }
  });
}

void Key(TForm& form, WORD key, TShiftState shift) {
  run(form, [&] { form.DispatchKeyDown(key, shift); }, true);
}

void Pick(TForm& form, std::string_view control, std::string_view itemText) {
  run(form, [&] {
    TWinControl* c = resolve<TWinControl>(form, control, "a lista");
    // Takes the first item whose text matches, so later duplicates can be reached only through
    // PickIndex.
    pickIn(form, c, [&](const TStrings& items) {
      for (int i = 0; i < items.Count(); ++i) {
        if (items[i] == itemText) return i;
      }
      throw EInvalidOperation("A lista '" + c->Name + "' não tem o item '" + std::string(itemText) +
                              "'.");
    });
  });
}

void PickIndex(TForm& form, std::string_view control, int index) {
  run(form, [&] {
    TWinControl* c = resolve<TWinControl>(form, control, "a lista");
    pickIn(form, c, [&](const TStrings& items) {
      // Indexes count from 0: a list of 3 items accepts 0 to 2, while -1 and 3 throw. An index of
      // -1 therefore cannot be used to clear the choice.
      if (index < 0 || index >= items.Count()) {
        throw EInvalidOperation("A lista '" + c->Name + "' não tem o item " + std::to_string(index) +
                                "; ela tem " + std::to_string(items.Count()) + " itens.");
      }
      return index;
    });
  });
}

void ClickTab(TForm& form, std::string_view page) {
  run(form, [&] {
    TTabSheet* sheet = resolve<TTabSheet>(form, page, "a página");
    TPageControl* pages = sheet->PageControl();
    // The tab is part of the page control, so it is the control that must be reachable, not the
    // page. A sheet that belongs to no control has no tab to click.
    if (!pages || !reachable(pages)) return;
    pages->UserSelectPage(sheet);
  });
}

void ClickTab(TForm& form, TTabSheet* page) {
  run(form, [&] {
    if (!page) throw EInvalidOperation("Página inexistente.");
    TPageControl* pages = page->PageControl();
    if (!pages || !reachable(pages)) return;
    pages->UserSelectPage(page);
  });
}

void GridSelectCell(TForm& form, std::string_view grid, int row, int column) {
  run(form, [&] {
    TCustomGrid* g = resolve<TCustomGrid>(form, grid, "a grade");
    // The range is checked before reachability, so a cell that does not exist is an error even on
    // a disabled grid. With 2 rows and 3 columns the last valid cell is (1, 2).
    if (row < 0 || row >= g->RowCount() || column < 0 || column >= g->ColumnCount()) {
      throw EInvalidOperation("A grade '" + g->Name + "' não tem a célula (" + std::to_string(row) +
                              ", " + std::to_string(column) + ").");
    }
    if (TCustomGrid* target = gridFor(form, grid)) target->UserSelectCell(row, column);
  });
}

void GridSelectRow(TForm& form, std::string_view grid, int row) {
  run(form, [&] {
    TCustomGrid* g = resolve<TCustomGrid>(form, grid, "a grade");
    if (row < 0 || row >= g->RowCount()) {
      throw EInvalidOperation("A grade '" + g->Name + "' não tem a linha " + std::to_string(row) + ".");
    }
    if (TCustomGrid* target = gridFor(form, grid)) target->UserSelectRow(row);
  });
}

void GridTitleClick(TForm& form, std::string_view grid, int column) {
  run(form, [&] {
    TCustomGrid* g = resolve<TCustomGrid>(form, grid, "a grade");
    if (column < 0 || column >= g->ColumnCount()) {
      throw EInvalidOperation("A grade '" + g->Name + "' não tem a coluna " +
                              std::to_string(column) + ".");
    }
    if (reachable(g)) g->UserTitleClick(column);
  });
}

void GridEditButton(TForm& form, std::string_view grid) {
  run(form, [&] {
    if (TCustomGrid* target = gridFor(form, grid)) target->UserEditButtonClick();
  });
}

void GridWheel(TForm& form, std::string_view grid, int notches) {
  run(form, [&] {
    if (TCustomGrid* target = gridFor(form, grid)) target->UserWheel(notches);
  });
}

void GridPick(TForm& form, std::string_view grid, std::string_view item) {
  run(form, [&] {
    TCustomGrid* g = resolve<TCustomGrid>(form, grid, "a grade");
    // Unlike the cell and row inputs, this one checks reachability first, so a missing item on a
    // disabled grid goes unreported.
    if (!reachable(g)) return;
    // The item is looked up before the focus moves, so a wrong pick changes nothing.
    const std::vector<std::string> items = g->SelectedPickList();
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) {
      throw EInvalidOperation("A célula selecionada da grade '" + g->Name +
                              "' não tem na sua lista o item '" + std::string(item) + "'.");
    }
    if (!takeFocus(form, g)) return;
    g->UserPickListItem(static_cast<int>(found - items.begin()));
  });
}

void Close(TForm& form) {
  run(form, [&] { form.Close(); });
}

}  // namespace UserInput
