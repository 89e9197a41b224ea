#pragma once
// Edit masks in the platform's notation: "99;0; " is the picture, whether literals are kept in
// the text (1) or left out (0), and the character that shows an empty position.
// Picture characters: 9 digit or blank, 0 digit, L letter, l letter or blank, A letter or digit,
// a letter, digit or blank, C any character, c any or blank, # digit, sign or blank; `\` makes
// the next character a literal; `>` upper case, `<` lower case, `<>` neither, for what follows.
// Anything else is a literal shown in place.

#include <string>
#include <string_view>
#include <vector>

class TEditMask {
 public:
  // What one position of the picture accepts.
  enum class Slot { Literal, Digit, DigitOrBlank, Letter, LetterOrBlank, AlphaNum, AlphaNumOrBlank,
                    Any, AnyOrBlank, DigitSign };
  enum class Case { Keep, Upper, Lower };
  struct Position {
    Slot slot = Slot::Literal;
    char32_t literal = 0;
    Case charCase = Case::Keep;
  };

  TEditMask() = default;
  explicit TEditMask(std::string_view mask);

  bool Empty() const { return m_positions.empty(); }
  bool SavesLiterals() const { return m_saveLiterals; }
  char32_t BlankChar() const { return m_blank; }
  const std::vector<Position>& Positions() const { return m_positions; }
  int Length() const { return static_cast<int>(m_positions.size()); }
  bool IsInput(int pos) const;

  // The character as it goes into position pos (case applied), or 0 when refused.
  char32_t Accept(int pos, char32_t c) const;
  // First input position at or after pos, or Length() when none.
  int NextInput(int pos) const;
  // Last input position before pos, or -1.
  int PreviousInput(int pos) const;

  // The text shown in the edit for a stored text: stored characters fill the input positions in
  // order (or, when literals are saved, the text is taken position by position); empty positions
  // show the blank character.
  std::u32string EditTextFor(std::u32string_view stored) const;
  // The text stored for a shown text: the input positions (empty ones as spaces) without the
  // literals, or everything when literals are saved; trailing blanks are dropped.
  std::u32string StoredTextFor(std::u32string_view editText) const;
  // Whether every required position (0, L, A, C) is filled.
  bool Complete(std::u32string_view editText) const;
  // Whether no input position holds a character.
  bool Blank(std::u32string_view editText) const;

 private:
  std::vector<Position> m_positions;
  bool m_saveLiterals = true;
  char32_t m_blank = U'_';
};

// The text as the mask shows it, literals included ("11101001" with "9.9.9.99.999;0;_" gives
// "1.1.1.01.001"). An empty mask returns the text unchanged.
std::string MaskText(std::string_view mask, std::string_view rawText);
