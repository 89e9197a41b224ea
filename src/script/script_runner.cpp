/*
 * Carries out parsed commands one at a time against the open forms and compares what the user
 * would see with what the script expects. run sends actions to execute and expectations to expect,
 * turns their exceptions into entries of m_failures, and tells its caller whether to go on.
 * Between commands the runner keeps cursors into the dialog transcript and the call log, so
 * expectations consume those records in order. Answers to dialogs are queued and so have to come
 * before the line that opens the dialog.
 */
#include "script/script_runner.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "base/exceptions.h"
#include "base/sysutils.h"
#include "dataset/data_set.h"
#include "dataset/field.h"
#include "script/call_log.h"
#include "script/component_finder.h"
#include "script/grid_inputs.h"
#include "script/module_library.h"
#include "script/property_reader.h"
#include "sql/connection.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/headless_dialog_service.h"
#include "ui/menu_item.h"
#include "ui/radio_group.h"
#include "ui/tab_sheet.h"
#include "ui/user_input.h"

namespace ger::script {

namespace {

// A line whose expectation did not hold; the script goes on.
struct ExpectationFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A line the driver could not carry out; the script stops there.
struct ActionFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Both parts are already formatted: "edit" and "browse" give "esperado edit, obtido browse".
std::string mismatch(const std::string& expected, const std::string& actual) {
  return "esperado " + expected + ", obtido " + actual;
}

void check(const ScriptValue& expected, const ScriptValue& actual) {
  if (!valuesMatch(expected, actual)) {
    throw ExpectationFailed(mismatch(expected.describe(), actual.describe()));
  }
}

// A missing component is an ActionFailed, so it stops the script even when the line is an
// expectation.
FoundComponent require(const std::string& name) {
  FoundComponent found = findComponent(name);
  if (!found.component) throw ActionFailed("nenhum formulário aberto tem o componente " + name);
  return found;
}

// what completes the error message, as in "um data set" after "não é", so it needs its article.
template <class T>
T& requireAs(const std::string& name, const char* what) {
  FoundComponent found = require(name);
  T* typed = dynamic_cast<T*>(found.component);
  if (!typed) {
    throw ActionFailed(name + " (" + found.component->ClassName() + ") não é " + what);
  }
  return *typed;
}

TDataSet& requireDataSet(const std::string& name) {
  return requireAs<TDataSet>(name, "um data set");
}

// These are the words parseExpect accepts after `expect state`; changing one here without the
// other makes the expectation fail.
const char* stateName(TDataSetState state) {
  switch (state) {
    case TDataSetState::dsInactive: return "inactive";
    case TDataSetState::dsBrowse: return "browse";
    case TDataSetState::dsEdit: return "edit";
    case TDataSetState::dsInsert: return "insert";
  }
  return "?";
}

// Wait animations and cursor changes stay in the transcript but are not dialogs the user reads.
bool isDialog(const DialogRecord& record) {
  return record.kind == DialogRecord::Kind::Message || record.kind == DialogRecord::Kind::Search ||
         record.kind == DialogRecord::Kind::RecordSearch ||
         record.kind == DialogRecord::Kind::MultiPick;
}

// The kind word of a dialog as `expect dialog` writes it.
std::string dialogKind(const DialogRecord& record) {
  // Searches and lists are settled by the record's kind, and the message type is looked at only
  // for what remains. The words warning and custom can appear in a mismatch message, but `expect
  // dialog` does not accept them.
  switch (record.kind) {
    case DialogRecord::Kind::Search:
    case DialogRecord::Kind::RecordSearch:
      return "search";
    case DialogRecord::Kind::MultiPick:
      return "list";
    default:
      break;
  }
  switch (record.type) {
    case mtError: return "error";
    case mtInformation: return "information";
    case mtConfirmation: return "confirmation";
    case mtWarning: return "warning";
    case mtCustom: return "custom";
  }
  return "?";
}

// What `expect dialog` compares: a message's text, a search's or list's title.
const std::string& dialogText(const DialogRecord& record) {
  return record.kind == DialogRecord::Kind::Message ? record.text : record.title;
}

std::string describeDialog(const DialogRecord& record) {
  return dialogKind(record) + " " + ScriptValue::string(dialogText(record)).describe();
}

// A field's value as the user reads it: dates in the field's own text.
ScriptValue fieldValue(const TField& field) {
  const Variant value = field.Value();
  // Only date values take the field's own text; the others are converted from the variant.
  if (value.type() == VarType::DateTime) return ScriptValue::string(field.AsString());
  return fromVariant(value);
}

void pick(const Command& command) {
  FoundComponent found = require(command.name);
  // Stays null when the component is neither of the two types, which is how the wrong kind of
  // control is noticed below.
  const TStrings* items = nullptr;
  if (auto* combo = dynamic_cast<TComboBox*>(found.component)) items = &combo->Items;
  if (auto* group = dynamic_cast<TRadioGroup*>(found.component)) items = &group->Items;
  if (!items) throw ActionFailed(command.name + " não é uma lista nem um grupo de opções");
  // An item the list does not have is a mistake of the script, not an input the form ignores.
  if (command.byIndex) {
    // The parser admits no negative index, so the upper bound is enough: with 3 items, index 2
    // passes and index 3 is refused.
    if (command.number >= items->Count()) {
      throw ActionFailed(command.name + " não tem o item " + std::to_string(command.number) +
                         " (tem " + std::to_string(items->Count()) + ")");
    }
    UserInput::PickIndex(*found.form, found.component->Name, command.number);
    return;
  }
  bool present = false;
  // The whole item must equal the text; part of it is not enough. The loop ends at the first
  // match.
  for (int i = 0; i < items->Count() && !present; ++i) present = (*items)[i] == command.text;
  if (!present) {
    throw ActionFailed(command.name + " não tem o item " +
                       ScriptValue::string(command.text).describe());
  }
  UserInput::Pick(*found.form, found.component->Name, command.text);
}

// A word other than the three tested here yields TreeEnter. That is sound because parseTree admits
// just enter and filter besides them, and execute handles filter before calling this.
DialogAnswer::Kind treeStep(const std::string& word) {
  if (word == "expand") return DialogAnswer::Kind::TreeExpand;
  if (word == "collapse") return DialogAnswer::Kind::TreeCollapse;
  if (word == "hidden") return DialogAnswer::Kind::TreeHidden;
  return DialogAnswer::Kind::TreeEnter;
}

void click(const std::string& name) {
  FoundComponent found = require(name);
  // Menu items are clicked by name on their form and controls by pointer, so the two need separate
  // branches.
  if (auto* item = dynamic_cast<TMenuItem*>(found.component)) {
    UserInput::ClickMenu(*found.form, item->Name);
  } else if (auto* control = dynamic_cast<TControl*>(found.component)) {
    UserInput::Click(*found.form, control);
  } else {
    throw ActionFailed(name + " (" + found.component->ClassName() + ") não é clicável");
  }
}

}  // namespace

// ModuleLibrary cannot be copied, so m_module refers to the caller's object, which must outlive
// the runner. The database is not opened here but by the first line that needs it.
ScriptRunner::ScriptRunner(const ModuleLibrary& module, std::string databaseUrl,
                           HeadlessDialogService& dialogs, const CallLog& calls)
    : m_module(module), m_databaseUrl(std::move(databaseUrl)), m_dialogs(dialogs), m_calls(calls) {}

ScriptRunner::~ScriptRunner() = default;

// Returns false when the script must stop: an action failed, some other error arrived, or a dialog
// found no answer. A failed expectation or an unavailable property is recorded, but does not by
// itself stop the script.
bool ScriptRunner::run(const Command& command) {
  bool goOn = true;
  // ExpectationFailed and PropertyUnavailable derive from std::runtime_error, so their clauses
  // must stay above the one for std::exception; below it they would stop the script.
  try {
    // Relies on the order of CommandKind: the actions come first and the expectations start at
    // ExpectProperty. A new action placed after that point would be sent to expect.
    if (command.kind >= CommandKind::ExpectProperty) {
      expect(command);
    } else {
      execute(command);
    }
  } catch (const ExpectationFailed& failure) {
    m_failures.push_back({command.line, command.source, failure.what()});
  } catch (const ActionFailed& failure) {
    m_failures.push_back({command.line, command.source, failure.what()});
    goOn = false;
  } catch (const PropertyUnavailable& failure) {
    m_failures.push_back({command.line, command.source, failure.what()});
  } catch (const Exception& error) {
    m_failures.push_back({command.line, command.source, error.Message()});
    goOn = false;
  } catch (const std::exception& error) {
    m_failures.push_back({command.line, command.source, error.what()});
    goOn = false;
  }
  // Counted after the line's own failure is recorded, so that one does not matter here. With one
  // old failure and one from this line, before is 2; an unanswered dialog raises the size to 3 and
  // makes the result false.
  const std::size_t before = m_failures.size();
  checkUnanswered(command);
  return goOn && m_failures.size() == before;
}

// Uses a cursor of its own, apart from m_dialogsRead, so each record is examined once here and can
// still be read by a later `expect dialog`. The failure is charged to the line that has just run.
void ScriptRunner::checkUnanswered(const Command& command) {
  const auto& transcript = m_dialogs.Transcript();
  for (; m_dialogsChecked < transcript.size(); ++m_dialogsChecked) {
    const DialogRecord& record = transcript[m_dialogsChecked];
    if (!record.unanswered) continue;
    std::string message = "diálogo sem resposta na fila: " + describeDialog(record);
    if (!record.problem.empty()) message += " (" + record.problem + ")";
    m_failures.push_back({command.line, command.source, message});
  }
}

// With no form open, this throws ActionFailed, so `close`, `type` and `key` stop the script.
TForm& ScriptRunner::activeForm() const {
  TForm* form = Application ? Application->ActiveForm() : nullptr;
  if (!form) throw ActionFailed("nenhum formulário aberto");
  return *form;
}

sql::Connection& ScriptRunner::database() {
  // The connection is opened at the first SQL line and then shared by `sql` and `expect sql`; a
  // script without either does not open it.
  if (!m_database) m_database = sql::openDatabase(m_databaseUrl);
  return *m_database;
}

void ScriptRunner::execute(const Command& command) {
  switch (command.kind) {
    case CommandKind::Sql:
      try {
        // Opening the connection happens inside the try as well, so an Exception from there is
        // also reported as a failed SQL command.
        database().execute(command.text);
      } catch (const Exception& error) {
        throw ActionFailed("o comando SQL falhou: " + error.Message());
      }
      break;
    case CommandKind::Call: {
      EntryPoint entry = nullptr;
      try {
        // Looked up before RunInput, so that a missing export fails the script line and is not
        // treated as an error raised by the module.
        entry = m_module.entry(command.name);
      } catch (const std::runtime_error& error) {
        throw ActionFailed(error.what());
      }
      // The host calls an entry point from a menu of its own: an error it raises is shown.
      Application->RunInput(nullptr, [entry] { entry(); });
      break;
    }
    case CommandKind::Close:
      UserInput::Close(activeForm());
      break;
    case CommandKind::Click:
      click(command.name);
      break;
    case CommandKind::Focus: {
      FoundComponent found = require(command.name);
      auto* control = dynamic_cast<TWinControl*>(found.component);
      if (!control) throw ActionFailed(command.name + " não pode receber o foco");
      UserInput::Focus(*found.form, control);
      break;
    }
    case CommandKind::Type:
      UserInput::Type(activeForm(), command.text);
      break;
    case CommandKind::Key:
      UserInput::Key(activeForm(), command.key.key, command.key.shift);
      break;
    case CommandKind::Pick:
      pick(command);
      break;
    case CommandKind::Page: {
      FoundComponent found = require(command.name);
      auto* sheet = dynamic_cast<TTabSheet*>(found.component);
      if (!sheet) throw ActionFailed(command.name + " não é uma página");
      UserInput::ClickTab(*found.form, sheet);
      break;
    }
    case CommandKind::Cell:
    case CommandKind::Row:
    case CommandKind::Title:
    case CommandKind::Button:
    case CommandKind::Wheel: {
      FoundComponent found = require(command.name);
      try {
        // The whole command is passed because the kinds use different fields: member is a field
        // name for `cell` and `title` but a direction for `wheel`, and `row` uses number.
        gridInput(command, *found.form, *found.component);
      } catch (const GridInputError& error) {
        throw ActionFailed(error.what());
      }
      break;
    }
    case CommandKind::Nav: {
      // `nav` names no component in the script, so the navigator is looked up under this fixed
      // name. If no open form has it, the script stops.
      FoundComponent found = require("dbnPadrao");
      try {
        navigatorInput(command.name, *found.form, *found.component);
      } catch (const GridInputError& error) {
        throw ActionFailed(error.what());
      }
      break;
    }
    case CommandKind::Answer:
      // No dialog has to be open at this line; the answer waits in the queue. The parser admits
      // yes, no and ok, so the last branch stands for ok.
      m_dialogs.Queue(command.name == "yes"  ? DialogAnswer::Yes()
                      : command.name == "no" ? DialogAnswer::No()
                                             : DialogAnswer::Ok());
      break;
    case CommandKind::Choose:
      m_dialogs.Queue(command.chooseNone ? DialogAnswer::Cancel()
                                         : DialogAnswer::PickWhere(command.where));
      break;
    case CommandKind::ChooseList:
      m_dialogs.Queue(DialogAnswer::Return(command.text));
      break;
    case CommandKind::Tree:
      // A step goes into the same queue as the answers, so the steps must be written before the
      // `choose` that ends the search.
      m_dialogs.Queue(command.name == "filter" ? DialogAnswer::TreeFilter(command.text)
                                               : DialogAnswer::Tree(treeStep(command.name),
                                                                    command.where));
      break;
    default:
      throw ActionFailed("comando sem execução");
  }
}

void ScriptRunner::expect(const Command& command) {
  switch (command.kind) {
    case CommandKind::ExpectProperty: {
      FoundComponent found = require(command.name);
      // A component without the property fails this line and the script goes on, whereas a missing
      // component stops it in require.
      check(command.value, readProperty(*found.component, command.member));
      break;
    }
    case CommandKind::ExpectField: {
      TDataSet& dataSet = requireDataSet(command.name);
      // A closed data set is a failed expectation and the script goes on; an unknown field below
      // is taken as a mistake in the script and stops it.
      if (!dataSet.Active()) throw ExpectationFailed(command.name + " está fechado");
      TField* field = dataSet.FindField(command.member);
      if (!field) throw ActionFailed(command.name + " não tem o campo " + command.member);
      check(command.value, fieldValue(*field));
      break;
    }
    case CommandKind::ExpectState: {
      const char* actual = stateName(requireDataSet(command.name).State());
      // member is a std::string, so this compares the characters and not the pointers.
      if (command.member != actual) throw ExpectationFailed(mismatch(command.member, actual));
      break;
    }
    case CommandKind::ExpectCount: {
      TDataSet& dataSet = requireDataSet(command.name);
      // A closed data set counts as 0 rows, so `expect count DATASET = 0` also holds when it was
      // never opened.
      const int actual = dataSet.Active() ? dataSet.RecordCount() : 0;
      if (actual != command.number) {
        throw ExpectationFailed(mismatch(std::to_string(command.number), std::to_string(actual)));
      }
      break;
    }
    case CommandKind::ExpectFocus: {
      TForm* form = Application ? Application->ActiveForm() : nullptr;
      TWinControl* focused = form ? form->ActiveControl() : nullptr;
      // Having no form or no focused control also fails the expectation. The name is compared
      // without regard to case.
      if (!focused || !SameText(focused->Name, command.name)) {
        throw ExpectationFailed(
            mismatch("o foco em " + command.name,
                     focused ? "o foco em " + focused->Name : std::string("nenhum controle com o foco")));
      }
      break;
    }
    case CommandKind::ExpectDialog: {
      const auto& transcript = m_dialogs.Transcript();
      // Records that are no dialogs are passed over for good, so they do not get in the way of the
      // comparison.
      while (m_dialogsRead < transcript.size() && !isDialog(transcript[m_dialogsRead])) {
        ++m_dialogsRead;
      }
      const std::string expected =
          command.name + " " + ScriptValue::string(command.text).describe();
      if (m_dialogsRead == transcript.size()) {
        throw ExpectationFailed(mismatch(expected, "nenhum diálogo"));
      }
      // The cursor moves on before the comparison, so a mismatch uses the dialog up as well. If
      // the transcript holds A and B and the script expects X and then B, the first line fails and
      // the second holds.
      const DialogRecord& record = transcript[m_dialogsRead++];
      if (dialogKind(record) != command.name || dialogText(record) != command.text) {
        throw ExpectationFailed(mismatch(expected, describeDialog(record)));
      }
      break;
    }
    case CommandKind::ExpectNoDialog: {
      const auto& transcript = m_dialogs.Transcript();
      std::string unread;
      // Runs to the end of the transcript even after finding a dialog, so the unread ones are all
      // used up and only the first is reported. A later `expect dialog` then sees only newer ones.
      for (; m_dialogsRead < transcript.size(); ++m_dialogsRead) {
        if (isDialog(transcript[m_dialogsRead]) && unread.empty()) {
          unread = describeDialog(transcript[m_dialogsRead]);
        }
      }
      if (!unread.empty()) throw ExpectationFailed(mismatch("nenhum diálogo", unread));
      break;
    }
    case CommandKind::ExpectCall: {
      // Built from the script's own words so that both sides of the message are described by the
      // same function; " ..." marks that the arguments were left open.
      ObservedCall expected{command.name, command.args};
      const std::string wanted = expected.describe() + (command.anyArgs ? " ..." : "");
      const auto& calls = m_calls.calls();
      if (m_callsRead == calls.size()) {
        throw ExpectationFailed(mismatch(wanted, "nenhuma chamada ao servidor"));
      }
      // As with dialogs, the call is used up even when it does not match, so the next `expect
      // call` looks at the one after it.
      const ObservedCall& actual = calls[m_callsRead++];
      bool matches = actual.method == command.name;
      if (matches && !command.anyArgs) {
        // The sizes are compared first, and the loop does not run when they differ, which keeps
        // the index inside both lists.
        matches = actual.args.size() == command.args.size();
        for (std::size_t i = 0; matches && i < command.args.size(); ++i) {
          matches = valuesMatch(command.args[i], actual.args[i]);
        }
      }
      if (!matches) throw ExpectationFailed(mismatch(wanted, actual.describe()));
      break;
    }
    case CommandKind::ExpectNoCall: {
      const auto& calls = m_calls.calls();
      if (m_callsRead < calls.size()) {
        const std::string first = calls[m_callsRead].describe();
        // Skips the remaining calls too, so one surplus call does not fail the following `expect
        // no-call` again. The text of the first is taken before the cursor moves.
        m_callsRead = calls.size();
        throw ExpectationFailed(mismatch("nenhuma chamada ao servidor", first));
      }
      break;
    }
    case CommandKind::ExpectSql: {
      sql::ResultSet result;
      try {
        result = database().query(command.text);
      } catch (const Exception& error) {
        // Unlike the `sql` command, a failing query is only a failed expectation, so the script
        // goes on.
        throw ExpectationFailed("a consulta falhou: " + error.Message());
      }
      if (result.rows.empty() || result.rows.front().empty()) {
        throw ExpectationFailed(mismatch(command.value.describe(), "nenhuma linha"));
      }
      // Only the first column of the first row is compared; further rows or columns are ignored.
      check(command.value, fromVariant(result.rows.front().front()));
      break;
    }
    default:
      throw ActionFailed("expectativa sem verificação");
  }
}

}  // namespace ger::script
