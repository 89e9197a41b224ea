#pragma once
// The user's inputs, as the script driver, the Qt backend and tests deliver them. Each entry
// point runs under Application->RunInput: an exception is shown by HandleException (EAbort
// silently), forms closed with caFree are disposed of afterwards. Controls are named on the
// form (without regard to case) or given directly. A name that is not a control, or an item
// index out of range, is an error shown as a dialog; an input on a disabled or hidden control
// or page does nothing.

#include <string>
#include <string_view>

#include "ui/keys.h"

class TForm;
class TControl;
class TCustomEdit;
class TWinControl;
class TTabSheet;

namespace UserInput {

// A mouse click: buttons, speed buttons, check boxes, radio buttons, labels. Windowed controls
// take the focus first (when that is refused the click does not happen).
void Click(TForm& form, std::string_view control);
void Click(TForm& form, TControl* control);
// A click inside an edit at a character position: the focus moves there (from elsewhere) and
// the caret goes where the click landed, with nothing selected. A click given without a
// position (Click) lands past the end of the text.
void ClickEdit(TForm& form, TCustomEdit* edit, int position);
// A menu entry (its name on the form) chosen by the user.
void ClickMenu(TForm& form, std::string_view menuItem);
// The user tabs into a control: the focus move, then an edit selects its text. On the focused
// control it only selects all.
void Focus(TForm& form, std::string_view control);
void Focus(TForm& form, TWinControl* control);
// Characters typed into the focused control, one key press each (UTF-8).
void Type(TForm& form, std::string_view text);
// A text the user pastes into the focused control (an edit; other controls take none).
void Paste(TForm& form, std::string_view text);
// A key with its shift state to the focused control (or to the form when none has focus). Alt
// with a letter chooses the main-menu entry whose caption has that `&` letter; while the menu
// it opened is open, keys (typed characters too) go to it. Any other input closes the menu.
void Key(TForm& form, WORD key, TShiftState shift = {});
// Picks an item of a combo box or radio group by its text or index; the focus moves there first.
void Pick(TForm& form, std::string_view control, std::string_view itemText);
void PickIndex(TForm& form, std::string_view control, int index);
// A click on a page's tab.
void ClickTab(TForm& form, std::string_view page);
void ClickTab(TForm& form, TTabSheet* page);
// Grid inputs: the grid takes the focus first.
void GridSelectCell(TForm& form, std::string_view grid, int row, int column);
void GridSelectRow(TForm& form, std::string_view grid, int row);
void GridTitleClick(TForm& form, std::string_view grid, int column);
void GridEditButton(TForm& form, std::string_view grid);
// The mouse wheel turned over the grid by `notches` (positive: towards the later rows).
void GridWheel(TForm& form, std::string_view grid, int notches);
// A pick, by its text, in the drop-down list of the grid's selected cell; the item is then
// pending in the cell's editor as typed text is. A cell without that item is an error.
void GridPick(TForm& form, std::string_view grid, std::string_view item);
// The user closes the form (the window's close button).
void Close(TForm& form);

}  // namespace UserInput
