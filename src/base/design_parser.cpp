/*
 * Turns the text of one form design into a tree of objects, properties and values by recursive
 * descent. parseObject calls itself for nested objects and parseValue for properties, and
 * parseValue picks a reader by the first character. The readers share one position and one line
 * counter, moved forward by get() and looked at through peek(). The first syntax error throws with
 * the current line, so no partial tree is returned.
 */
#include "base/design_parser.h"

#include <cctype>
#include <cstdlib>

#include "base/exceptions.h"
#include "base/utf8.h"

namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : m_text(text) {}

  DesignObject parseDocument() {
    skipBlanks();
    DesignObject root = parseObject();
    skipBlanks();
    if (!atEnd()) fail("texto depois do 'end' final");
    return root;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw EInvalidOperation("linha " + std::to_string(m_line) + ": " + what + ".");
  }

  bool atEnd() const { return m_pos >= m_text.size(); }
  // Past the end it gives '\0', which is no letter, digit or delimiter, so the loops that test
  // characters stop there without a separate end check.
  char peek(std::size_t ahead = 0) const {
    return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
  }
  // Does not check for the end: callers must have seen a character with peek() or atEnd() first.
  // Text has to be consumed through here, or line numbers in errors drift.
  char get() {
    const char c = m_text[m_pos++];
    if (c == '\n') ++m_line;
    return c;
  }

  void skipBlanks() {
    while (!atEnd() && std::isspace(static_cast<unsigned char>(peek()))) get();
  }

  static bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
  // The cast matters: UTF-8 bytes above 127 may be negative as char, and the <cctype> functions
  // are undefined for such values.
  static bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

  // A name, with dots between parts when dotted is true ("Font.Style", "dm.dtsImposto").
  std::string readName(bool dotted) {
    skipBlanks();
    // Guarantees a non-empty name, which the loader's lookups rely on.
    if (!identStart(peek())) fail("esperado um nome");
    std::string name;
    while (identChar(peek()) || (dotted && peek() == '.' && identStart(peek(1)))) name += get();
    return name;
  }

  void expect(char c) {
    skipBlanks();
    if (peek() != c) fail(std::string("esperado '") + c + "'");
    get();
  }

  // True when the next word is `word` (without consuming it).
  bool nextWordIs(std::string_view word) {
    // Blanks are consumed even when the answer is false. `word` must be given in lower case, since
    // only the text is folded.
    skipBlanks();
    std::size_t i = 0;
    while (i < word.size() && m_pos + i < m_text.size() &&
           std::tolower(static_cast<unsigned char>(m_text[m_pos + i])) == word[i]) {
      ++i;
    }
    // The word must also end here, so a property called EndColor is not taken for `end`.
    return i == word.size() && !identChar(peek(word.size()));
  }

  DesignObject parseObject() {
    DesignObject object;
    // Callers have already skipped blanks, so this is the keyword's own line.
    object.line = m_line;
    const std::string keyword = readName(false);
    // Keywords match in any case, while the error message quotes the word as written.
    const std::string lower = [&] {
      std::string s = keyword;
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    }();
    if (lower == "object") object.kind = DesignObject::Kind::Object;
    else if (lower == "inherited") object.kind = DesignObject::Kind::Inherited;
    else if (lower == "inline") object.kind = DesignObject::Kind::Inline;
    else fail("esperado 'object', 'inherited' ou 'inline', encontrado '" + keyword + "'");
    object.name = readName(false);
    expect(':');
    object.className = readName(false);
    skipBlanks();
    if (peek() == '[') {
      // The creation index of an inherited component: the order is fixed by the base design.
      get();
      while (!atEnd() && peek() != ']') get();
      expect(']');
    }
    while (true) {
      skipBlanks();
      if (atEnd()) fail("falta o 'end' de '" + object.name + "'");
      if (nextWordIs("end")) {
        readName(false);
        return object;
      }
      if (nextWordIs("object") || nextWordIs("inherited") || nextWordIs("inline")) {
        // The nested call consumes its own `end`, so the next `end` seen here closes this object.
        // Properties and children may alternate in the text but are kept in separate lists.
        object.children.push_back(parseObject());
        continue;
      }
      DesignProperty property;
      // Taken before the value is read, because a value can span many lines and later errors
      // should point to where the property starts.
      property.line = m_line;
      property.name = readName(true);
      expect('=');
      property.value = parseValue();
      object.properties.push_back(std::move(property));
    }
  }

  DesignValue parseValue() {
    skipBlanks();
    const char c = peek();
    if (c == '\'' || c == '#') return parseString();
    if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
      return parseNumber();
    }
    if (c == '[') return parseSet();
    if (c == '(') return parseList();
    if (c == '<') return parseCollection();
    if (c == '{') return parseBinary();
    // Any bare word becomes an Identifier, True and False included; telling them apart is left to
    // whoever reads the value.
    if (identStart(c)) {
      DesignValue v;
      v.kind = DesignValue::Kind::Identifier;
      v.text = readName(true);
      return v;
    }
    if (atEnd()) fail("falta o valor");
    fail(std::string("valor inesperado começando com '") + c + "'");
  }

  // 'text' pieces, #nnn characters and + joins, in any sequence.
  DesignValue parseString() {
    DesignValue v;
    v.kind = DesignValue::Kind::String;
    while (true) {
      // Pieces join only when they touch ('a'#13'b') or through '+'; a blank separates the
      // elements of a list.
      if (peek() == '\'') {
        get();
        while (true) {
          if (atEnd() || peek() == '\n') fail("texto sem o apóstrofo de fechamento");
          const char c = get();
          if (c == '\'') {
            // A doubled apostrophe stands for one: 'It''s' gives It's. A single one closes the
            // piece.
            if (peek() == '\'') {
              v.text += get();
              continue;
            }
            break;
          }
          v.text += c;
        }
      } else if (peek() == '#') {
        get();
        std::string digits;
        while (std::isdigit(static_cast<unsigned char>(peek()))) digits += get();
        if (digits.empty()) fail("esperado o código do caractere depois de '#'");
        // Too many digits make strtol return its maximum, which the range test then refuses.
        const long code = std::strtol(digits.c_str(), nullptr, 10);
        if (code <= 0 || code > 0x10FFFF) fail("código de caractere inválido #" + digits);
        v.text += CodePointToUtf8(static_cast<char32_t>(code));
      } else {
        break;
      }
      // A '+' joins the next piece, possibly on the next line.
      const std::size_t savePos = m_pos;
      // Looking for '+' may cross blanks and line ends. When none follows, position and line go
      // back together; otherwise the same line ends would be counted twice and the blank that
      // separates list elements would be lost.
      const int saveLine = m_line;
      skipBlanks();
      if (peek() == '+') {
        get();
        skipBlanks();
        if (peek() != '\'' && peek() != '#') fail("esperado um texto depois de '+'");
        continue;
      }
      m_pos = savePos;
      m_line = saveLine;
      // After the rewind only a piece that touches the last one continues the text. In ('a' 'b')
      // the blank ends the first string, giving two elements.
      if (peek() != '\'' && peek() != '#') break;
    }
    return v;
  }

  DesignValue parseNumber() {
    std::string text;
    if (peek() == '-' || peek() == '+') text += get();
    DesignValue v;
    if (peek() == '$') {
      get();
      std::string hex;
      while (std::isxdigit(static_cast<unsigned char>(peek()))) hex += get();
      if (hex.empty()) fail("número hexadecimal sem dígitos");
      v.kind = DesignValue::Kind::Integer;
      // Read as unsigned so that all 16 digits fit: $FFFFFFFFFFFFFFFF becomes -1. A sign before
      // '$' is applied afterwards, so -$10 gives -16.
      v.integer = static_cast<std::int64_t>(std::strtoull(hex.c_str(), nullptr, 16));
      if (text == "-") v.integer = -v.integer;
      return v;
    }
    bool isFloat = false;
    while (std::isdigit(static_cast<unsigned char>(peek()))) text += get();
    // The dot is taken only when a digit follows, so 1.5 is one Float and a lone dot is left
    // unread.
    if (peek() == '.' && std::isdigit(static_cast<unsigned char>(peek(1)))) {
      isFloat = true;
      text += get();
      while (std::isdigit(static_cast<unsigned char>(peek()))) text += get();
    }
    if (peek() == 'e' || peek() == 'E') {
      isFloat = true;
      text += get();
      if (peek() == '-' || peek() == '+') text += get();
      while (std::isdigit(static_cast<unsigned char>(peek()))) text += get();
    }
    if (text.empty() || text == "-" || text == "+") fail("número inválido");
    // Without this, 12abc would be read as 12 followed by a name.
    if (identChar(peek())) fail("número inválido");
    if (isFloat) {
      v.kind = DesignValue::Kind::Float;
      v.number = std::strtod(text.c_str(), nullptr);
    } else {
      // The notation decides the kind, not the value: 1000 is an Integer but 1000.0 is a Float.
      v.kind = DesignValue::Kind::Integer;
      v.integer = std::strtoll(text.c_str(), nullptr, 10);
    }
    return v;
  }

  DesignValue parseSet() {
    DesignValue v;
    v.kind = DesignValue::Kind::Set;
    expect('[');
    skipBlanks();
    // An empty set is valid and has no elements. It is handled here because the loop below demands
    // a name, which also makes [a,] an error.
    if (peek() == ']') {
      get();
      return v;
    }
    while (true) {
      DesignValue e;
      e.kind = DesignValue::Kind::Identifier;
      e.text = readName(false);
      v.elements.push_back(e);
      skipBlanks();
      if (peek() == ',') {
        get();
        continue;
      }
      expect(']');
      return v;
    }
  }

  DesignValue parseList() {
    DesignValue v;
    v.kind = DesignValue::Kind::List;
    expect('(');
    while (true) {
      skipBlanks();
      if (atEnd()) fail("lista sem ')'");
      if (peek() == ')') {
        get();
        return v;
      }
      // Elements are full values separated by blanks, so lists can nest and mix kinds. A comma is
      // refused by parseValue as an unexpected character.
      v.elements.push_back(parseValue());
    }
  }

  DesignValue parseCollection() {
    DesignValue v;
    v.kind = DesignValue::Kind::Collection;
    expect('<');
    while (true) {
      skipBlanks();
      if (atEnd()) fail("coleção sem '>'");
      if (peek() == '>') {
        get();
        return v;
      }
      const std::string word = readName(false);
      // `item` must be in lower case, unlike `end`, which is matched in any case.
      if (word != "item") fail("esperado 'item' na coleção, encontrado '" + word + "'");
      DesignProperties item;
      while (true) {
        skipBlanks();
        if (atEnd()) fail("item de coleção sem 'end'");
        if (nextWordIs("end")) {
          readName(false);
          break;
        }
        std::string name = readName(true);
        expect('=');
        // Items store just a name and a value with no line, so an error found while loading can
        // point only to the property that holds the collection.
        item.emplace_back(std::move(name), parseValue());
      }
      v.items.push_back(std::move(item));
    }
  }

  DesignValue parseBinary() {
    DesignValue v;
    v.kind = DesignValue::Kind::Binary;
    expect('{');
    while (true) {
      if (atEnd()) fail("bloco binário sem '}'");
      const char c = get();
      if (c == '}') return v;
      if (std::isspace(static_cast<unsigned char>(c))) continue;
      if (!std::isxdigit(static_cast<unsigned char>(c))) fail("dígito hexadecimal inválido no bloco binário");
      // The hex digits are kept as text, not decoded, and blanks are dropped: { 0A 1B } gives
      // "0A1B".
      v.text += c;
    }
  }

  // A view, not a copy: the caller's text must stay alive while parsing. The resulting tree holds
  // its own strings.
  std::string_view m_text;
  std::size_t m_pos = 0;
  int m_line = 1;
};

}  // namespace

// Each call uses a new Parser, so no position or line carries over between designs.
DesignObject ParseDesign(std::string_view text) { return Parser(text).parseDocument(); }
