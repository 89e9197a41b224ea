/*
 * Checks how script text becomes commands, in two layers. tokenizeLine splits one line into words
 * and quoted texts and throws ScriptSyntaxError when it cannot; parseScript turns a whole text
 * into a list of commands and a list of problems, and does not let one bad line stop the rest.
 * Commands share one structure, so the tests pin which of its fields each kind fills. Line numbers
 * count from 1 and include blank lines.
 */
#include "script/script_parser.h"

#include <gtest/gtest.h>

#include "script/script_syntax_error.h"
#include "script/script_tokenizer.h"

namespace ger::script {
namespace {

// The quoted flag is what later lets the parser tell a text from a bare word, so it is checked
// along with the characters.
TEST(ScriptTokenizer, SplitsWordsStringsEscapesAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> texts;
    std::vector<bool> quoted;
  };
  // A token counts as quoted only when it is a quoted text as a whole: CDIMPOSTO="0 1" becomes the
  // single token CDIMPOSTO=0 1 with the flag false. An empty text still yields a token, a # inside
  // quotes starts no comment, and a carriage return at the end is dropped, so files with Windows
  // line ends read alike.
  const Case cases[] = {
      {"click   sbtIncluir", {"click", "sbtIncluir"}, {false, false}},
      {"type \"a b\"  # a comment", {"type", "a b"}, {false, true}},
      {"type \"say \\\"hi\\\" \\\\ done\"", {"type", "say \"hi\" \\ done"}, {false, true}},
      {"type \"# not a comment\"", {"type", "# not a comment"}, {false, true}},
      {"type \"\"", {"type", ""}, {false, true}},
      {"choose CDIMPOSTO=\"0 1\" NM=x", {"choose", "CDIMPOSTO=0 1", "NM=x"}, {false, false, false}},
      {"   # only a comment", {}, {}},
      {"\tkey\tTab\r", {"key", "Tab"}, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto tokens = tokenizeLine(c.line);
    // Stops the test on a different count, since the loop below indexes the expected lists by
    // token.
    ASSERT_EQ(tokens.size(), c.texts.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      EXPECT_EQ(tokens[i].text, c.texts[i]);
      EXPECT_EQ(tokens[i].quoted, c.quoted[i]);
    }
  }
}

TEST(ScriptTokenizer, RefusesUnterminatedTextsAndUnknownEscapes) {
  // After C++ has read the literals, the second line holds a backslash and the letter n, which is
  // not an escape in scripts, and the third ends in a backslash with nothing after it.
  for (const char* line : {"type \"open", "type \"bad \\n escape\"", "type \"ends with \\"}) {
    SCOPED_TRACE(line);
    EXPECT_THROW(tokenizeLine(line), ScriptSyntaxError);
  }
}

TEST(ScriptParser, ReadsEveryCommandIntoItsFields) {
  const ParsedScript script = parseScript(
      "sql \"DELETE FROM IMPOSTO WHERE CDIMPOSTO = '99'\"\n"  // 1
      "call CriaImposto\n"                                    // 2
      "click sbtIncluir\n"                                    // 3
      "type \"Imposto \\\"novo\\\"\"\n"                       // 4
      "key Shift+Tab\n"                                       // 5
      "pick dbcTpImposto \"Federal\"\n"                       // 6
      "pick rdgTipo 2\n"                                      // 7
      "cell dbgImposto NMIMPOSTO\n"                           // 8
      "row dbgImposto 3\n"                                    // 9
      "nav last\n"                                            // 10
      "answer yes\n"                                          // 11
      "choose CDIMPOSTO=\"01\" SGIMPOSTO=ICMS\n"              // 12
      "choose none\n"                                         // 13
      "choose-list \"01;02\"\n"                               // 14
      "wheel dbgPadrao up\n"                                  // 15
      "key Ctrl+End\n"                                        // 16
      "\n"
      "close\n");                                             // 18
  // The message after << is evaluated only when the assertion fails, that is when there is a
  // problem to take from the list.
  ASSERT_TRUE(script.problems.empty()) << script.problems.front().message;
  // The checks below use fixed indexes, so a wrong count has to end the test here.
  ASSERT_EQ(script.commands.size(), 17u);
  const auto& c = script.commands;
  EXPECT_EQ(c[0].kind, CommandKind::Sql);
  EXPECT_EQ(c[0].text, "DELETE FROM IMPOSTO WHERE CDIMPOSTO = '99'");
  EXPECT_EQ(c[1].name, "CriaImposto");
  EXPECT_EQ(c[2].kind, CommandKind::Click);
  EXPECT_EQ(c[2].name, "sbtIncluir");
  EXPECT_EQ(c[3].text, "Imposto \"novo\"");
  EXPECT_EQ(c[4].key.key, VK_TAB);
  EXPECT_TRUE(c[4].key.shift.Contains(ssShift));
  // Quotes decide how an item is picked: "Federal" is looked up by its text, while a bare 2 is an
  // index kept in number.
  EXPECT_FALSE(c[5].byIndex);
  EXPECT_EQ(c[5].text, "Federal");
  EXPECT_TRUE(c[6].byIndex);
  EXPECT_EQ(c[6].number, 2);
  EXPECT_EQ(c[7].kind, CommandKind::Cell);
  EXPECT_EQ(c[7].member, "NMIMPOSTO");
  EXPECT_EQ(c[8].number, 3);
  EXPECT_EQ(c[9].name, "last");
  EXPECT_EQ(c[10].name, "yes");
  // Pairs keep the order in which they were written, and the quotes around "01" leave no mark: a
  // quoted and a bare value are both stored as plain text.
  ASSERT_EQ(c[11].where.size(), 2u);
  EXPECT_EQ(c[11].where[0], (std::pair<std::string, std::string>{"CDIMPOSTO", "01"}));
  EXPECT_EQ(c[11].where[1], (std::pair<std::string, std::string>{"SGIMPOSTO", "ICMS"}));
  EXPECT_TRUE(c[12].chooseNone);
  EXPECT_EQ(c[13].text, "01;02");
  EXPECT_EQ(c[14].kind, CommandKind::Wheel);
  EXPECT_EQ(c[14].name, "dbgPadrao");
  EXPECT_EQ(c[14].member, "up");
  EXPECT_EQ(c[15].key.key, VK_END);
  EXPECT_TRUE(c[15].key.shift.Contains(ssCtrl));
  EXPECT_EQ(c[16].kind, CommandKind::Close);
  // Counted in the source text, not among the commands, where this one is the 17th.
  EXPECT_EQ(c[16].line, 18);
}

// The first word after expect selects the kind, and without a known one the line is read as a
// property of a component. The value's kind follows from how it is written: quotes give a string,
// clInfoBk a colour, null its own kind and cbsEllipsis a plain name.
TEST(ScriptParser, ReadsEveryExpectation) {
  const ParsedScript script = parseScript(
      "expect dbeNome.text = \"ICMS\"\n"
      "expect dbeNome.Color = clInfoBk\n"
      "expect field cdsImposto.VLMINIMO = 5.5\n"
      "expect field cdsImposto.DTX = null\n"
      "expect state cdsImposto = insert\n"
      "expect count cdsImposto = 12\n"
      "expect focus dbeNome\n"
      "expect dialog confirmation \"Confirma?\"\n"
      "expect no-dialog\n"
      "expect call GetBaseCalc false \"01\" \"E\" \"\"\n"
      "expect call GetImposto\n"
      "expect no-call\n"
      "expect sql \"SELECT COUNT(*) FROM IMPOSTO\" = 3\n"
      "expect dbgX.ButtonStyle = cbsEllipsis\n");
  ASSERT_TRUE(script.problems.empty()) << script.problems.front().message;
  ASSERT_EQ(script.commands.size(), 14u);
  const auto& c = script.commands;
  EXPECT_EQ(c[0].kind, CommandKind::ExpectProperty);
  // The script says text in lower case; the parser stores the property's own spelling.
  EXPECT_EQ(c[0].member, "Text") << "property names are read without regard to case";
  EXPECT_EQ(c[0].value.kind, ScriptValue::Kind::String);
  EXPECT_EQ(c[1].value.kind, ScriptValue::Kind::Color);
  EXPECT_EQ(c[1].value.color, clInfoBk);
  // The part before the dot goes into name and the part after it into member, as for a property.
  EXPECT_EQ(c[2].name, "cdsImposto");
  EXPECT_EQ(c[2].member, "VLMINIMO");
  EXPECT_DOUBLE_EQ(c[2].value.number, 5.5);
  EXPECT_EQ(c[3].value.kind, ScriptValue::Kind::Null);
  EXPECT_EQ(c[4].member, "insert");
  // A count is stored as an integer in the command's own number, not in value, which holds 5.5 for
  // the field above.
  EXPECT_EQ(c[5].number, 12);
  EXPECT_EQ(c[6].kind, CommandKind::ExpectFocus);
  EXPECT_EQ(c[7].name, "confirmation");
  EXPECT_EQ(c[7].text, "Confirma?");
  EXPECT_EQ(c[8].kind, CommandKind::ExpectNoDialog);
  // With arguments written, the call has to match them; with none, as in the next command, anyArgs
  // is set. The four values here keep their types, and the empty text counts as the fourth.
  EXPECT_FALSE(c[9].anyArgs);
  ASSERT_EQ(c[9].args.size(), 4u);
  EXPECT_EQ(c[9].args[0].kind, ScriptValue::Kind::Boolean);
  EXPECT_EQ(c[9].args[3].kind, ScriptValue::Kind::String);
  EXPECT_TRUE(c[10].anyArgs);
  EXPECT_EQ(c[11].kind, CommandKind::ExpectNoCall);
  EXPECT_EQ(c[12].text, "SELECT COUNT(*) FROM IMPOSTO");
  EXPECT_EQ(c[13].value.kind, ScriptValue::Kind::Name);
}

// Every step shares the kind Tree and is told apart by its name. Rows are described by pairs as in
// choose, except that filter takes a single quoted text.
TEST(ScriptParser, ReadsTheStepsOfATreeSearch) {
  const ParsedScript script = parseScript(
      "tree expand CDCONTCTBL=\"4\"\n"
      "tree collapse CDCONTCTBL=4 NMCONTCTBL=DESPESAS\n"
      "tree enter NMCONTCTBL=\"IMPOSTOS E TAXAS\"\n"
      "tree filter \"ipi a\"\n"
      "tree hidden CDCONTCTBL=41\n");
  ASSERT_TRUE(script.problems.empty()) << script.problems.front().message;
  ASSERT_EQ(script.commands.size(), 5u);
  const auto& c = script.commands;
  for (const Command& command : c) EXPECT_EQ(command.kind, CommandKind::Tree);
  EXPECT_EQ(c[0].name, "expand");
  EXPECT_EQ(c[0].where, (std::vector<std::pair<std::string, std::string>>{{"CDCONTCTBL", "4"}}));
  EXPECT_EQ(c[1].name, "collapse");
  // Two pairs on one line describe one row together, so they stay in the same command.
  EXPECT_EQ(c[1].where.size(), 2u);
  EXPECT_EQ(c[2].name, "enter");
  EXPECT_EQ(c[2].where.front().second, "IMPOSTOS E TAXAS");
  EXPECT_EQ(c[3].name, "filter");
  EXPECT_EQ(c[3].text, "ipi a");
  // The filter's text goes into text alone; the space in "ipi a" does not split it.
  EXPECT_TRUE(c[3].where.empty());
  EXPECT_EQ(c[4].name, "hidden");

  const char* malformed[] = {
      "tree",                        // no step
      "tree open CDCONTCTBL=4",      // unknown step
      "tree enter",                  // no row
      "tree enter CDCONTCTBL",       // pair without '='
      "tree filter ipi",             // filter without quotes
      "tree filter \"a\" \"b\"",     // two filters
  };
  // Each line is parsed as a script of its own, so a problem can only come from that line, and no
  // half-read command may remain beside it.
  for (const char* line : malformed) {
    SCOPED_TRACE(line);
    const ParsedScript bad = parseScript(line);
    EXPECT_TRUE(bad.commands.empty());
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_FALSE(bad.problems.front().message.empty());
  }
}

// Every entry has to give exactly one problem, in the order of the lines, whether the tokenizer or
// the parser finds the fault. A new entry needs no change to the checks, because the expected
// count and numbers are derived from the array.
TEST(ScriptParser, ReportsMalformedLinesWithTheirNumbers) {
  const char* lines[] = {
      "frobnicate x",                       // unknown command
      "click",                              // missing name
      "click a b",                          // extra word
      "click \"sbtIncluir\"",               // quoted name
      "type Nome",                          // text without quotes
      "key Ctrl+Q",                         // unknown key
      "pick dbcX -1",                       // negative index
      "pick dbcX item",                     // bare item
      "row dbgX first",                     // row not a number
      "nav up",                             // unknown navigator button
      "wheel dbgX left",                    // unknown wheel direction
      "wheel up",                           // wheel without a grid
      "answer maybe",                       // unknown answer
      "call Other",                         // unknown entry point
      "choose CDIMPOSTO",                   // pair without '='
      "choose =01",                         // pair without field
      "expect dbeNome.Text \"x\"",          // missing '='
      "expect dbeNome.Width = 3",           // property not read by scripts
      "expect dbeNome = 3",                 // no property
      "expect dbeNome.Text = clNoSuch",     // unknown colour
      "expect dbeNome.Text = 1,5",          // not a value
      "expect state cdsX = open",           // unknown state
      "expect count cdsX = 1.5",            // count not an integer
      "expect dialog warning \"x\"",        // unknown dialog kind
      "expect dialog error x",              // dialog text without quotes
      "expect call GetImposto clRed",       // colour is no JSON value
      "expect no-dialog now",               // extra word
      "expect sql SELECT = 1",              // query without quotes
      "type \"unterminated",                // tokenizer problem
  };
  // A valid first line shows that a good command is kept although all the lines after it are bad.
  std::string text = "call CriaImposto\n";
  for (const char* line : lines) text += std::string(line) + "\n";
  const ParsedScript script = parseScript(text);
  ASSERT_EQ(script.commands.size(), 1u);
  // Guards the loop's indexes and also shows that no line is reported twice or skipped.
  ASSERT_EQ(script.problems.size(), std::size(lines));
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ(script.problems[i].line, static_cast<int>(i) + 2);
    // The line is kept as it was written, quotes included, for the driver to show in its report.
    EXPECT_EQ(script.problems[i].source, lines[i]);
    EXPECT_FALSE(script.problems[i].message.empty());
  }
}

}  // namespace
}  // namespace ger::script
