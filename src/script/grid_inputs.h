#pragma once
// The grid and navigator inputs of a script: cell, row, title, button, wheel and nav.

#include <stdexcept>
#include <string>

class TComponent;
class TForm;

namespace ger::script {

struct Command;

// The grid or navigator cannot take the input as written (no such column, not a grid).
class GridInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// cell GRID FIELD, row GRID N, title GRID FIELD, button GRID, wheel GRID up|down on the grid
// `component` of form.
void gridInput(const Command& command, TForm& form, TComponent& component);

// nav first|prior|next|last on the navigator `component` of form.
void navigatorInput(const std::string& button, TForm& form, TComponent& component);

}  // namespace ger::script
