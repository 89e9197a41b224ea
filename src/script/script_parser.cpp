/*
 * Turns script text into Command records, one per line that is not empty, and gathers the lines it
 * cannot read as problems. parseScript cuts the text into lines, has each split into tokens and
 * hands the tokens to parseCommand, which picks the branch for the first word; expect, choose and
 * tree lines go on to parsers of their own. The small checkers either return the wanted part of a
 * token or throw ScriptSyntaxError, which parseScript catches per line, so one bad line does not
 * hide the problems of the next.
 */
#include "script/script_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <tuple>

#include "base/sysutils.h"
#include "script/script_syntax_error.h"
#include "script/script_tokenizer.h"

namespace ger::script {

namespace {

using Words = std::vector<Token>;

// The command's words after the keyword must number exactly `count`.
void expectWords(const Words& words, std::size_t count, std::string_view form) {
  // The keyword itself is words[0], hence the extra one: `click NAME` is checked with count 1 and
  // has two words.
  if (words.size() != count + 1) {
    throw ScriptSyntaxError("esperado: " + std::string(form));
  }
}

// A component, data set or field name: a bare word.
const std::string& bareName(const Token& token, std::string_view what) {
  // bareLength is shorter than the text when part of the word was quoted, so a half-quoted name is
  // refused too. The returned reference points into the token, which must outlive it.
  if (token.quoted || token.text.empty() || token.bareLength != token.text.size()) {
    throw ScriptSyntaxError(std::string(what) + " deve ser um nome sem aspas: " + token.text);
  }
  return token.text;
}

// The quotes are what is required, not content: an empty quoted text passes and is left to the
// command to interpret.
const std::string& quotedText(const Token& token, std::string_view what) {
  if (!token.quoted) {
    throw ScriptSyntaxError(std::string(what) + " deve vir entre aspas: " + token.text);
  }
  return token.text;
}

// An empty result means the word is no usable number, and each caller words its own error for
// that.
std::optional<int> nonNegativeInteger(const Token& token) {
  if (token.quoted || token.text.empty()) return std::nullopt;
  int value = 0;
  const char* begin = token.text.data();
  const char* end = begin + token.text.size();
  const auto [last, error] = std::from_chars(begin, end, value);
  // The whole word must be consumed. "12" gives 12; "12a" stops before the end; "-1" is read but
  // refused as negative; a number too large for int comes back as an error.
  if (error != std::errc() || last != end || value < 0) return std::nullopt;
  return value;
}

// One of the fixed words of a command (answer yes|no|ok, ...).
const std::string& oneOf(const Token& token, std::initializer_list<std::string_view> choices,
                         std::string_view form) {
  // The match is exact, case included, and a quoted word does not match even when its text is one
  // of the choices.
  if (!token.quoted) {
    for (std::string_view choice : choices) {
      if (token.text == choice) return token.text;
    }
  }
  throw ScriptSyntaxError("esperado: " + std::string(form) + " (encontrado " + token.text + ")");
}

// NAME.MEMBER split at the first dot; both parts must be present.
std::pair<std::string, std::string> dotted(const Token& token, std::string_view form) {
  const std::string& word = bareName(token, "o alvo");
  // The split is at the first dot, so a later dot stays in the second part: "A.B.C" gives "A" and
  // "B.C". Both ".B" and "A." are refused.
  const std::size_t dot = word.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) {
    throw ScriptSyntaxError("esperado: " + std::string(form));
  }
  return {word.substr(0, dot), word.substr(dot + 1)};
}

// The equals sign must be a word of its own. The word counts in parseExpect include it, so `expect
// count DATASET = 3` has five words.
void expectEquals(const Token& token, std::string_view form) {
  if (token.quoted || token.text != "=") throw ScriptSyntaxError("esperado: " + std::string(form));
}

// Tells the forms apart by the whole second word. A word that is none of the fixed ones, such as
// "focus.Text", falls to the last branch and is read as NAME.PROPERTY.
void parseExpect(const Words& words, Command& command) {
  if (words.size() < 2) throw ScriptSyntaxError("expect sem o que verificar");
  const Token& what = words[1];
  // A quoted word becomes empty here, so it matches no keyword and is refused by dotted in the
  // last branch. The conditional yields a temporary string, which the const reference keeps alive
  // to the end of the function.
  const std::string& word = what.quoted ? std::string() : what.text;
  if (word == "field") {
    constexpr std::string_view form = "expect field DATASET.FIELD = VALOR";
    if (words.size() != 5) throw ScriptSyntaxError("esperado: " + std::string(form));
    command.kind = CommandKind::ExpectField;
    std::tie(command.name, command.member) = dotted(words[2], form);
    expectEquals(words[3], form);
    command.value = parseValue(words[4]);
  } else if (word == "state") {
    constexpr std::string_view form = "expect state DATASET = inactive|browse|edit|insert";
    if (words.size() != 5) throw ScriptSyntaxError("esperado: " + std::string(form));
    command.kind = CommandKind::ExpectState;
    command.name = bareName(words[2], "o data set");
    expectEquals(words[3], form);
    // The accepted words must be the ones stateName returns in the runner, since the two are
    // compared as text.
    command.member = oneOf(words[4], {"inactive", "browse", "edit", "insert"}, form);
  } else if (word == "count") {
    constexpr std::string_view form = "expect count DATASET = N";
    if (words.size() != 5) throw ScriptSyntaxError("esperado: " + std::string(form));
    command.kind = CommandKind::ExpectCount;
    command.name = bareName(words[2], "o data set");
    expectEquals(words[3], form);
    auto count = nonNegativeInteger(words[4]);
    if (!count) throw ScriptSyntaxError("a contagem deve ser um número inteiro: " + words[4].text);
    command.number = *count;
  } else if (word == "focus") {
    if (words.size() != 3) throw ScriptSyntaxError("esperado: expect focus NAME");
    command.kind = CommandKind::ExpectFocus;
    command.name = bareName(words[2], "o controle");
  } else if (word == "dialog") {
    constexpr std::string_view form =
        "expect dialog error|information|confirmation|search|list \"TEXTO\"";
    if (words.size() != 4) throw ScriptSyntaxError("esperado: " + std::string(form));
    command.kind = CommandKind::ExpectDialog;
    // These words are compared with what dialogKind returns in the runner, so a new kind has to be
    // added in both places.
    command.name =
        oneOf(words[2], {"error", "information", "confirmation", "search", "list"}, form);
    command.text = quotedText(words[3], "o texto do diálogo");
  } else if (word == "no-dialog") {
    if (words.size() != 2) throw ScriptSyntaxError("esperado: expect no-dialog");
    command.kind = CommandKind::ExpectNoDialog;
  } else if (word == "call") {
    if (words.size() < 3) throw ScriptSyntaxError("esperado: expect call MÉTODO ARG...");
    command.kind = CommandKind::ExpectCall;
    command.name = bareName(words[2], "o método");
    // With nothing after the method name, the arguments are left unchecked when the line runs.
    // There is thus no way to write that a call must have had no arguments; the line then means
    // any arguments.
    command.anyArgs = words.size() == 3;
    for (std::size_t i = 3; i < words.size(); ++i) {
      ScriptValue arg = parseValue(words[i]);
      // Colours and bare names are value kinds for properties; the arguments of a logged call are
      // compared as JSON values.
      if (arg.kind == ScriptValue::Kind::Color || arg.kind == ScriptValue::Kind::Name) {
        throw ScriptSyntaxError("argumento de chamada deve ser um valor JSON: " + words[i].text);
      }
      command.args.push_back(std::move(arg));
    }
  } else if (word == "no-call") {
    if (words.size() != 2) throw ScriptSyntaxError("esperado: expect no-call");
    command.kind = CommandKind::ExpectNoCall;
  } else if (word == "sql") {
    constexpr std::string_view form = "expect sql \"SELECT ...\" = VALOR";
    if (words.size() != 5) throw ScriptSyntaxError("esperado: " + std::string(form));
    command.kind = CommandKind::ExpectSql;
    command.text = quotedText(words[2], "a consulta");
    expectEquals(words[3], form);
    command.value = parseValue(words[4]);
  } else {
    constexpr std::string_view form = "expect NAME.PROPRIEDADE = VALOR";
    if (words.size() != 4) throw ScriptSyntaxError("esperado: " + std::string(form));
    command.kind = CommandKind::ExpectProperty;
    // Plain variables: a lambda cannot capture structured bindings on every compiler.
    std::string name;
    std::string property;
    std::tie(name, property) = dotted(what, form);
    const auto& known = expectableProperties();
    // SameText ignores case, so a script may write "caption"; the entry of the list, "Caption", is
    // what gets stored below, because readProperty compares exactly.
    auto it = std::find_if(known.begin(), known.end(),
                           [&](const std::string& p) { return SameText(p, property); });
    if (it == known.end()) throw ScriptSyntaxError("propriedade desconhecida: " + property);
    command.name = std::move(name);
    command.member = *it;
    expectEquals(words[2], form);
    command.value = parseValue(words[3]);
  }
}

// The FIELD=VALUE pairs from words[first] on.
void parseWhere(const Words& words, std::size_t first, Command& command) {
  for (std::size_t i = first; i < words.size(); ++i) {
    const Token& token = words[i];
    // Only the first '=' separates. For a token with text "NOME=A=B" and bareLength 5, eq is 4,
    // giving field "NOME" and value "A=B". "NOME=" passes with an empty value, while an '=' that
    // lies inside the quoted part is no separator.
    const std::size_t eq = token.text.find('=');
    // The field name is the bare part before the first '='; the value may be quoted.
    if (eq == std::string::npos || eq == 0 || eq >= token.bareLength) {
      throw ScriptSyntaxError("esperado CAMPO=VALOR: " + token.text);
    }
    command.where.emplace_back(token.text.substr(0, eq), token.text.substr(eq + 1));
  }
}

void parseChoose(const Words& words, Command& command) {
  if (words.size() < 2) throw ScriptSyntaxError("esperado: choose CAMPO=VALOR ... ou choose none");
  // Only a bare `none` standing alone cancels. Followed by more words it goes to parseWhere, which
  // refuses it for having no '='.
  if (words.size() == 2 && !words[1].quoted && words[1].text == "none") {
    command.chooseNone = true;
    return;
  }
  parseWhere(words, 1, command);
}

void parseTree(const Words& words, Command& command) {
  constexpr std::string_view form =
      "tree expand|collapse|enter|hidden CAMPO=VALOR ... ou tree filter \"TEXTO\"";
  if (words.size() < 3) throw ScriptSyntaxError("esperado: " + std::string(form));
  command.name = oneOf(words[1], {"expand", "collapse", "enter", "hidden", "filter"}, form);
  // The filter takes exactly one quoted text, while the other steps take one or more pairs; both
  // need at least three words, which is checked above.
  if (command.name == "filter") {
    expectWords(words, 2, form);
    command.text = quotedText(words[2], "o filtro");
    return;
  }
  parseWhere(words, 2, command);
}

// words must not be empty, since front() is read at once; parseScript skips empty lines before
// calling. The line number and source are filled in by parseScript afterwards.
Command parseCommand(const Words& words) {
  Command command;
  const Token& keyword = words.front();
  if (keyword.quoted) throw ScriptSyntaxError("a linha deve começar por um comando");
  const std::string& word = keyword.text;
  if (word == "sql") {
    command.kind = CommandKind::Sql;
    expectWords(words, 1, "sql \"COMANDO\"");
    command.text = quotedText(words[1], "o comando SQL");
  } else if (word == "call") {
    command.kind = CommandKind::Call;
    expectWords(words, 1, "call CriaImposto|IniProc|CriaListImposto|CriaHistImposto");
    command.name = oneOf(words[1], {"CriaImposto", "IniProc", "CriaListImposto", "CriaHistImposto"},
                         "call CriaImposto|IniProc|CriaListImposto|CriaHistImposto");
  } else if (word == "close") {
    command.kind = CommandKind::Close;
    expectWords(words, 0, "close");
  } else if (word == "click" || word == "focus" || word == "page" || word == "button") {
    // The enclosing condition admits four words, so what is left after the three tests is
    // "button".
    command.kind = word == "click"   ? CommandKind::Click
                   : word == "focus" ? CommandKind::Focus
                   : word == "page"  ? CommandKind::Page
                                     : CommandKind::Button;
    expectWords(words, 1, word + " NAME");
    command.name = bareName(words[1], "o controle");
  } else if (word == "type") {
    command.kind = CommandKind::Type;
    expectWords(words, 1, "type \"TEXTO\"");
    command.text = quotedText(words[1], "o texto");
  } else if (word == "key") {
    command.kind = CommandKind::Key;
    expectWords(words, 1, "key TECLA");
    // A quoted key name is refused without being looked up. The name is kept as written, next to
    // the stroke that the runner sends.
    auto stroke = words[1].quoted ? std::nullopt : keyFromName(words[1].text);
    if (!stroke) throw ScriptSyntaxError("tecla desconhecida: " + words[1].text);
    command.name = words[1].text;
    command.key = *stroke;
  } else if (word == "pick") {
    command.kind = CommandKind::Pick;
    expectWords(words, 2, "pick NAME \"ITEM\" ou pick NAME ÍNDICE");
    command.name = bareName(words[1], "o controle");
    // The quotes decide the meaning: `pick NAME "2"` looks for the item whose text is 2, `pick
    // NAME 2` takes the item at index 2. byIndex tells the runner which of text and number to use.
    if (words[2].quoted) {
      command.text = words[2].text;
    } else if (auto index = nonNegativeInteger(words[2])) {
      command.number = *index;
      command.byIndex = true;
    } else {
      throw ScriptSyntaxError("o item deve ser um \"texto\" ou um índice: " + words[2].text);
    }
  } else if (word == "cell" || word == "title") {
    // For both commands member is a field of the grid, not a component name.
    command.kind = word == "cell" ? CommandKind::Cell : CommandKind::Title;
    expectWords(words, 2, word + " GRID CAMPO");
    command.name = bareName(words[1], "a grade");
    command.member = bareName(words[2], "o campo");
  } else if (word == "row") {
    command.kind = CommandKind::Row;
    expectWords(words, 2, "row GRID N");
    command.name = bareName(words[1], "a grade");
    // Rows count from 0, so `row GRID 0` is accepted and means the first one.
    auto row = nonNegativeInteger(words[2]);
    if (!row) throw ScriptSyntaxError("a linha deve ser um número a partir de 0: " + words[2].text);
    command.number = *row;
  } else if (word == "nav") {
    command.kind = CommandKind::Nav;
    expectWords(words, 1, "nav first|prior|next|last");
    command.name = oneOf(words[1], {"first", "prior", "next", "last"}, "nav first|prior|next|last");
  } else if (word == "wheel") {
    command.kind = CommandKind::Wheel;
    expectWords(words, 2, "wheel GRID up|down");
    command.name = bareName(words[1], "a grade");
    command.member = oneOf(words[2], {"up", "down"}, "wheel GRID up|down");
  } else if (word == "answer") {
    command.kind = CommandKind::Answer;
    expectWords(words, 1, "answer yes|no|ok");
    command.name = oneOf(words[1], {"yes", "no", "ok"}, "answer yes|no|ok");
  } else if (word == "choose") {
    command.kind = CommandKind::Choose;
    parseChoose(words, command);
  } else if (word == "tree") {
    command.kind = CommandKind::Tree;
    parseTree(words, command);
  } else if (word == "choose-list") {
    command.kind = CommandKind::ChooseList;
    expectWords(words, 1, "choose-list \"TEXTO\"");
    command.text = quotedText(words[1], "a lista");
  } else if (word == "expect") {
    parseExpect(words, command);
  } else {
    throw ScriptSyntaxError("comando desconhecido: " + word);
  }
  return command;
}

// Returns a view into the given line, so the caller copies it before the text goes away. Dropping
// '\r' keeps a carriage return out of the source of scripts with CRLF line ends.
std::string_view trimmed(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

}  // namespace

// The list is built on the first call and lives until the process ends, so the returned reference
// stays valid.
const std::vector<std::string>& expectableProperties() {
  static const std::vector<std::string> properties{
      "Text",   "Caption", "Enabled",       "Visible",     "Checked",
      "ItemIndex", "Color", "ReadOnly",     "Tag",         "ActivePage",
      "Top",    "Height",  "SelectedField", "ButtonStyle", "DataSourceAttached"};
  return properties;
}

ParsedScript parseScript(std::string_view text) {
  ParsedScript script;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    // find returns npos when no newline is left, and min turns that into the end of the text, so a
    // last line without a newline is read like the others.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    // start moves on before the line is read, because the `continue` for empty lines skips the
    // rest of the loop body. After the last line it lies beyond text.size(), which ends the loop
    // in that case.
    start = end + 1;
    try {
      Words words = tokenizeLine(line);
      if (words.empty()) continue;
      Command command = parseCommand(words);
      // Empty lines were counted too, so this number matches the one an editor shows, starting at
      // 1.
      command.line = lineNumber;
      command.source = std::string(trimmed(line));
      // Reached only when the line parsed without an exception, so a line lands either in commands
      // or in problems, not in both.
      script.commands.push_back(std::move(command));
    } catch (const ScriptSyntaxError& error) {
      script.problems.push_back({lineNumber, std::string(trimmed(line)), error.what()});
    }
    if (end == text.size()) break;
  }
  return script;
}

}  // namespace ger::script
