/*
 * Carries out a script's grid and navigator commands as user input on a form. The component is
 * first cast to the kind the command needs, then field names and row numbers are resolved against
 * it. A target that does not fit is reported as a GridInputError before any input is sent.
 */
#include "script/grid_inputs.h"

#include "datactl/db_column.h"
#include "datactl/db_grid.h"
#include "datactl/db_navigator.h"
#include "script/script_parser.h"
#include "ui/application.h"
#include "ui/custom_grid.h"
#include "ui/form.h"
#include "ui/user_input.h"

namespace ger::script {

namespace {

TCustomGrid& asGrid(TComponent& component) {
  auto* grid = dynamic_cast<TCustomGrid*>(&component);
  if (!grid) throw GridInputError(component.Name + " (" + component.ClassName() + ") não é uma grade");
  return *grid;
}

// The index of the grid's column bound to field (names match without regard to case).
int columnOf(const TCustomGrid& grid, const std::string& field) {
  auto* dbGrid = dynamic_cast<const TDBGrid*>(&grid);
  // A grid that is not a TDBGrid has no columns bound to fields, so it gets -1 and ends in the
  // same error as an unknown field.
  const int column = dbGrid ? dbGrid->Columns().IndexOfField(field) : -1;
  if (column < 0) throw GridInputError("a grade " + grid.Name + " não tem coluna do campo " + field);
  return column;
}

}  // namespace

void gridInput(const Command& command, TForm& form, TComponent& component) {
  TCustomGrid& grid = asGrid(component);
  switch (command.kind) {
    case CommandKind::Cell: {
      const int column = columnOf(grid, command.member);
      // The cell of the current row; an empty grid has none to click.
      const int row = grid.CurrentRow();
      if (row < 0) throw GridInputError("a grade " + grid.Name + " não tem linha atual");
      UserInput::GridSelectCell(form, grid.Name, row, column);
      break;
    }
    case CommandKind::Row:
      // Rows count from zero: with a RowCount() of 3, row 2 is the last one accepted and 3 is
      // refused.
      if (command.number >= grid.RowCount()) {
        throw GridInputError("a grade " + grid.Name + " não tem a linha " +
                             std::to_string(command.number) + " (tem " +
                             std::to_string(grid.RowCount()) + ")");
      }
      UserInput::GridSelectRow(form, grid.Name, command.number);
      break;
    case CommandKind::Title:
      UserInput::GridTitleClick(form, grid.Name, columnOf(grid, command.member));
      break;
    case CommandKind::Button:
      UserInput::GridEditButton(form, grid.Name);
      break;
    case CommandKind::Wheel:
      // Any word other than "down" turns the wheel by -1, so the spelling has to be checked before
      // this point.
      UserInput::GridWheel(form, grid.Name, command.member == "down" ? 1 : -1);
      break;
    default:
      throw GridInputError("entrada de grade desconhecida");
  }
}

void navigatorInput(const std::string& button, TForm& form, TComponent& component) {
  auto* navigator = dynamic_cast<TDBNavigator*>(&component);
  if (!navigator) {
    throw GridInputError(component.Name + " (" + component.ClassName() + ") não é um navegador");
  }
  // Any name other than the first three means nbLast; no error is raised here for an unknown one.
  const TNavigateBtn pressed = button == "first"   ? nbFirst
                               : button == "prior" ? nbPrior
                               : button == "next"  ? nbNext
                                                   : nbLast;
  // The navigator's buttons take no focus; a navigator the user cannot reach ignores the press.
  Application->RunInput(&form, [navigator, pressed] {
    // Tested inside the callback, so the navigator's state counts at the moment the input runs,
    // not when it was requested.
    if (navigator->Showing() && navigator->EnabledInChain()) navigator->UserPress(pressed);
  });
}

}  // namespace ger::script
