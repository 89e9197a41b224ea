#pragma once
// Splits one line of a script into words: blanks separate words, double quotes delimit text
// (with \" and \\ as the only escapes) and # outside quotes starts a comment.

#include <string>
#include <string_view>
#include <vector>

namespace ger::script {

// One word of a line. A word may mix bare and quoted parts (CDIMPOSTO="01"); text holds the
// whole word with its quotes removed and its escapes resolved.
struct Token {
  std::string text;
  // The whole word was one quoted text ("" included), so it is a string value.
  bool quoted = false;
  // Length of the bare part before the first quote (the FIELD= of FIELD="VALUE").
  std::size_t bareLength = 0;
};

// The words of a line, or throws ScriptSyntaxError for an unterminated text or an unknown
// escape.
std::vector<Token> tokenizeLine(std::string_view line);

}  // namespace ger::script
