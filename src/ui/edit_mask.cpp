/*
 * Turns a mask string into a list of positions, each a literal or an input slot with its letter
 * case, and converts between the text shown in an edit and the text stored for it. The constructor
 * does the parsing; the other methods only read its result, so a mask does not change through
 * them. Accept is the one test of a character against a slot, and EditTextFor runs stored
 * characters through it too. Positions are indexes into this list and into the shown text alike,
 * since every position shows one character.
 */
#include "ui/edit_mask.h"

#include "base/utf8.h"

namespace {

bool isDigitChar(char32_t c) { return c >= U'0' && c <= U'9'; }
// ASCII letters and the accented letters of Latin-1.
bool isLetterChar(char32_t c) {
  // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented letters.
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

}  // namespace

TEditMask::TEditMask(std::string_view mask) {
  // The picture is followed by ";save;blank" or ";save" (an escaped ';' belongs to the picture).
  std::u32string text = Utf8ToU32(mask);
  // Positions are found from the end of the string, so a ';' inside the picture does no harm
  // unless it stands exactly where a separator would.
  auto unescapedSemicolon = [&](std::size_t i) {
    return text[i] == U';' && (i == 0 || text[i - 1] != U'\\');
  };
  const std::size_t n = text.size();
  std::u32string picture = text;
  // The longer form is tried first. "99;0; " has semicolons at 2 and 4 of 6 characters: the
  // picture is "99", '0' leaves literals out and the blank is a space. "99;0" falls to the next
  // branch and keeps '_' as the blank.
  if (n >= 4 && unescapedSemicolon(n - 2) && unescapedSemicolon(n - 4)) {
    picture = text.substr(0, n - 4);
    m_saveLiterals = text[n - 3] != U'0';
    m_blank = text[n - 1];
  } else if (n >= 2 && unescapedSemicolon(n - 2)) {
    picture = text.substr(0, n - 2);
    m_saveLiterals = text[n - 1] != U'0';
  }
  Case current = Case::Keep;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const char32_t c = picture[i];
    Position pos;
    switch (c) {
      case U'\\':
        // The escaped character is stored as a plain literal, so "\9" shows a 9 instead of asking
        // for a digit.
        if (i + 1 < picture.size()) pos.literal = picture[++i];
        m_positions.push_back(pos);
        continue;
      case U'>':
        // "<>" is looked for as the pair '>' then '<' and consumed whole; read singly, the second
        // sign would switch to lower case.
        if (i + 1 < picture.size() && picture[i + 1] == U'<') {
          current = Case::Keep;
          ++i;
        } else {
          current = Case::Upper;
        }
        continue;
      case U'<': current = Case::Lower; continue;
      case U'!': continue;  // leading-blank trimming is a display matter here
      case U'9': pos.slot = Slot::DigitOrBlank; break;
      case U'0': pos.slot = Slot::Digit; break;
      case U'L': pos.slot = Slot::Letter; break;
      case U'l': pos.slot = Slot::LetterOrBlank; break;
      case U'A': pos.slot = Slot::AlphaNum; break;
      case U'a': pos.slot = Slot::AlphaNumOrBlank; break;
      case U'C': pos.slot = Slot::Any; break;
      case U'c': pos.slot = Slot::AnyOrBlank; break;
      case U'#': pos.slot = Slot::DigitSign; break;
      default: pos.literal = c; break;
    }
    // Case signs add no position themselves; they set the case for the slots after them until the
    // next sign.
    pos.charCase = current;
    m_positions.push_back(pos);
  }
}

bool TEditMask::IsInput(int pos) const {
  return pos >= 0 && pos < Length() &&
         m_positions[static_cast<std::size_t>(pos)].slot != Slot::Literal;
}

char32_t TEditMask::Accept(int pos, char32_t c) const {
  if (!IsInput(pos)) return 0;
  const Position& p = m_positions[static_cast<std::size_t>(pos)];
  // A typed space and the mask's own blank character both mean an empty position.
  const bool blank = c == U' ' || c == m_blank;
  bool ok = false;
  switch (p.slot) {
    case Slot::Digit: ok = isDigitChar(c); break;
    case Slot::DigitOrBlank: ok = isDigitChar(c) || blank; break;
    case Slot::Letter: ok = isLetterChar(c); break;
    case Slot::LetterOrBlank: ok = isLetterChar(c) || blank; break;
    case Slot::AlphaNum: ok = isLetterChar(c) || isDigitChar(c); break;
    case Slot::AlphaNumOrBlank: ok = isLetterChar(c) || isDigitChar(c) || blank; break;
    case Slot::Any: ok = c >= U' ' && !blank; break;
    case Slot::AnyOrBlank: ok = c >= U' '; break;
    case Slot::DigitSign: ok = isDigitChar(c) || c == U'+' || c == U'-' || blank; break;
    case Slot::Literal: break;
  }
  if (!ok) return 0;
  // Both forms of blank become m_blank, so the shown text has one sign for empty.
  if (blank) return m_blank;
  if (p.charCase == Case::Upper) return UpperChar(c);
  if (p.charCase == Case::Lower) return LowerChar(c);
  return c;
}

int TEditMask::NextInput(int pos) const {
  // A negative pos starts the search at 0.
  for (int i = std::max(pos, 0); i < Length(); ++i) {
    if (IsInput(i)) return i;
  }
  return Length();
}

int TEditMask::PreviousInput(int pos) const {
  // The search starts one before pos, so pos itself is not returned; a pos past the end counts as
  // the end.
  for (int i = std::min(pos, Length()) - 1; i >= 0; --i) {
    if (IsInput(i)) return i;
  }
  return -1;
}

std::u32string TEditMask::EditTextFor(std::u32string_view stored) const {
  std::u32string out;
  out.reserve(m_positions.size());
  std::size_t next = 0;
  for (int i = 0; i < Length(); ++i) {
    const Position& p = m_positions[static_cast<std::size_t>(i)];
    if (p.slot == Slot::Literal) {
      out.push_back(p.literal);
      // With literals saved, the stored text has a character for this position too, which must be
      // skipped to stay aligned.
      if (m_saveLiterals) ++next;
      continue;
    }
    char32_t shown = m_blank;
    if (next < stored.size()) {
      const char32_t accepted = Accept(i, stored[next]);
      if (accepted) shown = accepted;
    }
    // A refused character still uses up its place, so later ones do not shift. With "00/00;0;_",
    // "1 3" shows as "1_/3_".
    ++next;
    out.push_back(shown);
  }
  return out;
}

std::u32string TEditMask::StoredTextFor(std::u32string_view editText) const {
  // Without this an untouched mask that saves literals would store its bare literals instead of an
  // empty text.
  if (Blank(editText)) return {};
  std::u32string out;
  for (int i = 0; i < Length() && i < static_cast<int>(editText.size()); ++i) {
    const char32_t c = editText[static_cast<std::size_t>(i)];
    if (!IsInput(i)) {
      if (m_saveLiterals) out.push_back(c);
      continue;
    }
    // A gap is kept as a space so that what follows returns to its own position: "1_/3_" without
    // literals gives "1 3 ", then "1 3" once trailing spaces go.
    out.push_back(c == m_blank ? U' ' : c);
  }
  while (!out.empty() && out.back() == U' ') out.pop_back();
  return out;
}

bool TEditMask::Complete(std::u32string_view editText) const {
  for (int i = 0; i < Length(); ++i) {
    const Slot s = m_positions[static_cast<std::size_t>(i)].slot;
    const bool required = s == Slot::Digit || s == Slot::Letter || s == Slot::AlphaNum || s == Slot::Any;
    if (!required) continue;
    // A shown text shorter than the mask lacks this required position.
    if (i >= static_cast<int>(editText.size())) return false;
    const char32_t c = editText[static_cast<std::size_t>(i)];
    if (c == m_blank || c == U' ') return false;
  }
  return true;
}

bool TEditMask::Blank(std::u32string_view editText) const {
  for (int i = 0; i < Length() && i < static_cast<int>(editText.size()); ++i) {
    // Literals do not count as entered text.
    if (!IsInput(i)) continue;
    const char32_t c = editText[static_cast<std::size_t>(i)];
    if (c != m_blank && c != U' ') return false;
  }
  return true;
}

std::string MaskText(std::string_view mask, std::string_view rawText) {
  const TEditMask m(mask);
  if (m.Empty()) return std::string(rawText);
  return U32ToUtf8(m.EditTextFor(Utf8ToU32(rawText)));
}
