/*
 * Scans a line once from left to right, building one token per word and resolving quotes and
 * escapes as it goes. Text in error throws ScriptSyntaxError, so the caller gets either the
 * complete word list or none. A blank or comment-only line yields an empty list.
 */
#include "script/script_tokenizer.h"

#include "script/script_syntax_error.h"

namespace ger::script {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<Token> tokenizeLine(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    Token token;
    std::size_t bareChars = 0;
    int quotedParts = 0;
    // A word ends at a blank or at a comment outside quotes.
    while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
      // Bare characters count towards bareLength only until the first quote: CDIMPOSTO="01" gives
      // text CDIMPOSTO=01 with bareLength 10.
      if (line[i] != '"') {
        if (quotedParts == 0) ++token.bareLength;
        ++bareChars;
        token.text += line[i++];
        continue;
      }
      ++quotedParts;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
            throw ScriptSyntaxError("escape inválido num texto: use \\\" ou \\\\");
          }
          token.text += line[i++];
          continue;
        }
        token.text += c;
      }
      if (!closed) throw ScriptSyntaxError("texto sem as aspas de fecho");
    }
    // Both counts are needed: "a""b" has two quoted parts and x"a" a bare character, so neither
    // counts as quoted.
    token.quoted = quotedParts == 1 && bareChars == 0;
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace ger::script
