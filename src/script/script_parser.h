#pragma once
// The script language of the headless driver: one command or expectation per line. parseScript
// reads a whole script and checks every line's words; lines it cannot read are returned as
// problems with their line numbers.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "script/key_names.h"
#include "script/script_value.h"

namespace ger::script {

enum class CommandKind {
  Sql,            // sql "STATEMENT"
  Call,           // call CriaImposto|IniProc|CriaListImposto|CriaHistImposto
  Close,          // close
  Click,          // click NAME
  Focus,          // focus NAME
  Type,           // type "TEXT"
  Key,            // key KEY
  Pick,           // pick NAME "ITEM" | pick NAME INDEX
  Page,           // page NAME
  Cell,           // cell GRID FIELD
  Row,            // row GRID N
  Title,          // title GRID FIELD
  Button,         // button GRID
  Nav,            // nav first|prior|next|last
  Wheel,          // wheel GRID up|down (one notch of the mouse wheel over the grid)
  Answer,         // answer yes|no|ok
  Choose,         // choose FIELD=VALUE ... | choose none
  ChooseList,     // choose-list "TEXT"
  // Steps in the next search shown as a tree, taken in order before its pick (choose) or
  // cancel (choose none): open, close or press Enter on the row on screen where every
  // FIELD=VALUE holds (Enter picks a row that may be picked and opens or closes any other),
  // look that no such row is on screen (hidden), or type the filter. A step that finds no row
  // fails the line that opened the dialog. choose picks its row anywhere in the tree; a row
  // that may not be picked is refused and the tree waits for the next step.
  Tree,           // tree expand|collapse|enter|hidden FIELD=VALUE ... | tree filter "TEXT"
  ExpectProperty, // expect NAME.PROPERTY = VALUE
  ExpectField,    // expect field DATASET.FIELD = VALUE
  ExpectState,    // expect state DATASET = inactive|browse|edit|insert
  ExpectCount,    // expect count DATASET = N
  ExpectFocus,    // expect focus NAME
  ExpectDialog,   // expect dialog error|information|confirmation|search|list "TEXT"
  ExpectNoDialog, // expect no-dialog
  ExpectCall,     // expect call METHOD ARG...
  ExpectNoCall,   // expect no-call
  ExpectSql,      // expect sql "SELECT ..." = VALUE
};

// One line of a script, its words checked and sorted into the fields its kind uses.
struct Command {
  CommandKind kind = CommandKind::Close;
  int line = 0;
  std::string source;  // the line as written, without outer blanks
  // The component, data set, grid, entry point, method, navigator button, answer, state or
  // dialog kind the command names.
  std::string name;
  std::string member;  // property (canonical spelling) or field name
  std::string text;    // SQL statement, typed text, picked item, multi-pick text, tree filter
  int number = -1;     // pick index, grid row, expected count
  bool byIndex = false;
  KeyStroke key;
  ScriptValue value;               // the expected value
  std::vector<ScriptValue> args;   // expect call: the expected arguments
  bool anyArgs = false;            // expect call without arguments written
  std::vector<std::pair<std::string, std::string>> where;  // choose, tree: FIELD=VALUE pairs
  bool chooseNone = false;
};

struct SyntaxProblem {
  int line = 0;
  std::string source;
  std::string message;
};

struct ParsedScript {
  std::vector<Command> commands;
  std::vector<SyntaxProblem> problems;
};

// The properties `expect NAME.PROPERTY` reads, in their canonical spelling.
const std::vector<std::string>& expectableProperties();

ParsedScript parseScript(std::string_view text);

}  // namespace ger::script
