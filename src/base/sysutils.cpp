/*
 * Converts numbers, dates and texts between their values and the user's written form, taking the
 * separators from the shared FormatSettings at the time of the call. Floating-point numbers go out
 * as a string of decimal digits: toDecimal extracts them, roundDecimal cuts them, and formatWith
 * lays them out by the Picture that readPicture built from one format section. On the way in, the
 * Try functions parse and return false on bad input, leaving the output argument alone; the StrTo
 * functions wrap them and throw EConvertError. Trimming and blank tests share one definition of a
 * blank, IsBlankChar.
 */
#include "base/sysutils.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <vector>

#include "base/exceptions.h"
#include "base/utf8.h"

// A mutable global: changing a separator affects later formatting and parsing alike.
TFormatSettings FormatSettings;

namespace {

// The decimal digits of |value| with the position of the decimal point, as 15 significant
// digits give them (so that 1.005 is read as written, not as its binary neighbour).
struct Decimal {
  std::string digits;  // no leading zeros, may be empty for zero
  // 1234.5 is held as digits "12345" with pointPos 4, and 0.05 as "5" with pointPos -1.
  int pointPos = 0;    // digits[0..pointPos) are the integer part; may be <= 0 or > size
};

// The sign is dropped, so callers put it back themselves. Zero comes back with empty digits, which
// is how callers recognise it.
Decimal toDecimal(double value) {
  Decimal d;
  if (value == 0.0) return d;
  // Correctly rounded like printf's "%.14e", without its locale and stream machinery.
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                     std::chars_format::scientific, 14);
  *written.ptr = '\0';
  // buffer: D.DDDDDDDDDDDDDDe[+-]XX
  std::string mantissa;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') mantissa += *p;
  }
  // p stands on the 'e'. Scientific form has one digit before the point, so the point lies at
  // exponent + 1: 1234.5 is written with e+03 and gets pointPos 4.
  const int exponent = std::atoi(p + 1);
  while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
  d.digits = mantissa;
  d.pointPos = exponent + 1;
  return d;
}

// Rounds half away from zero to the given number of decimals.
Decimal roundDecimal(Decimal d, int decimals) {
  // Index of the first digit to drop. For 1.005 at two decimals the digits are "1005" and keep is
  // 3, so the '5' rounds "100" up to "101", which is 1.01.
  const int keep = d.pointPos + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return d;
  // The first digit lies more than one place beyond the last decimal kept, so the result is zero.
  // A keep of 0 must go on, because 0.5 at no decimals still rounds to 1.
  if (keep < 0) return {};
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // The carry ran past the front: 9.995 at two decimals turns "999" into "000", then "1000" with
    // pointPos 2, which is 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.pointPos += 1;
    } else {
      d.digits[static_cast<std::size_t>(i)] += 1;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.pointPos = 0;
  return d;
}

std::string integerDigits(const Decimal& d) {
  std::string out;
  for (int i = 0; i < d.pointPos; ++i) {
    // Trailing zeros were stripped from the digits, so they are put back here: 1200 is "12" with
    // pointPos 4.
    out += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
  }
  return out;
}

std::string fractionDigits(const Decimal& d) {
  std::string out;
  const int size = static_cast<int>(d.digits.size());
  for (int i = d.pointPos; i < size; ++i) {
    // Negative positions are the zeros between the point and the first digit, so 0.05 gives "05".
    out += i < 0 ? '0' : d.digits[static_cast<std::size_t>(i)];
  }
  return out;
}

std::string groupThousands(const std::string& digits) {
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // n - i is the number of digits still to come; a separator goes in where that is a multiple of
    // three, as in 1.234.567.
    if (i > 0 && (n - i) % 3 == 0) out += FormatSettings.ThousandSeparator;
    out += digits[static_cast<std::size_t>(i)];
  }
  return out;
}

// One section of a picture format, read into what the number needs.
struct Picture {
  std::string prefix;
  std::string suffix;
  int minInt = 0;
  int minDec = 0;
  int maxDec = 0;
  bool thousands = false;
  bool percent = false;
  bool hasDigits = false;
};

// Text before the first digit mark or point becomes the prefix, and text after it the suffix, even
// when it stands between digit marks.
Picture readPicture(std::string_view section) {
  Picture pic;
  bool afterPoint = false;
  bool seenDigit = false;
  bool seenZeroBeforePoint = false;
  int decPos = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '\'' || c == '"') {
      // Without a closing quote, the rest of the section is literal text.
      const std::size_t end = section.find(c, i + 1);
      const std::string_view literal =
          section.substr(i + 1, (end == std::string_view::npos ? section.size() : end) - i - 1);
      (seenDigit ? pic.suffix : pic.prefix) += literal;
      i = end == std::string_view::npos ? section.size() : end;
      continue;
    }
    if (c == '0' || c == '#') {
      seenDigit = true;
      pic.hasDigits = true;
      if (afterPoint) {
        ++decPos;
        pic.maxDec = decPos;
        // The last '0' sets the minimum, so "0.#0" forces two decimals while "0.0#" forces one and
        // allows two.
        if (c == '0') pic.minDec = decPos;
      } else if (c == '0' || seenZeroBeforePoint) {
        // After the first '0', a '#' also counts as a forced digit: "0##" pads to three, but
        // "#,##0" only to one.
        seenZeroBeforePoint = true;
        ++pic.minInt;
      }
      continue;
    }
    if (c == '.' && !afterPoint) {
      afterPoint = true;
      seenDigit = true;
      continue;
    }
    if (c == ',') {
      if (!afterPoint) pic.thousands = true;
      continue;
    }
    // The sign is both an instruction to scale and a literal, so it goes on to be copied below.
    if (c == '%') pic.percent = true;
    (seenDigit ? pic.suffix : pic.prefix) += c;
  }
  return pic;
}

// Semicolons inside quotes do not split. The views point into format, so its text must outlive
// them.
std::vector<std::string_view> splitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  // Added even when empty, so there is always a sections[0] for FormatFloat to read.
  sections.push_back(format.substr(start));
  return sections;
}

// Expects a magnitude, since the sign is the caller's task. With "0%", 0.256 is scaled to 25.6 and
// printed as "26%".
std::string formatWith(const Picture& pic, double magnitude) {
  const double scaled = pic.percent ? magnitude * 100.0 : magnitude;
  const Decimal d = roundDecimal(toDecimal(scaled), pic.maxDec);
  std::string intPart = integerDigits(d);
  while (static_cast<int>(intPart.size()) < pic.minInt) intPart.insert(intPart.begin(), '0');
  std::string frac = fractionDigits(d);
  while (static_cast<int>(frac.size()) < pic.minDec) frac += '0';
  // Grouping follows the padding so that padded zeros are grouped too: "0,000" prints 12 as
  // "0.012".
  if (pic.thousands) intPart = groupThousands(intPart);
  std::string out = pic.prefix + intPart;
  // With no decimals left the separator is omitted as well, so "0.##" prints 5 as "5".
  if (!frac.empty()) {
    out += FormatSettings.DecimalSeparator;
    out += frac;
  }
  out += pic.suffix;
  return out;
}

// Judges zero as the reader will see it, after scaling and rounding: 0.004 is zero under "0.00".
bool isZeroAt(double magnitude, const Picture& pic) {
  const double scaled = pic.percent ? magnitude * 100.0 : magnitude;
  return roundDecimal(toDecimal(scaled), pic.maxDec).digits.empty();
}

std::string_view trimView(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && IsBlankChar(text[b])) ++b;
  while (e > b && IsBlankChar(text[e - 1])) --e;
  return text.substr(b, e - b);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FloatToStr(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  const Decimal d = toDecimal(value);
  // Also catches negative zero, which therefore prints without a sign.
  if (d.digits.empty()) return "0";
  std::string intPart = integerDigits(d);
  const std::string frac = fractionDigits(d);
  std::string out;
  if (value < 0) out.push_back('-');
  if (intPart.empty()) out.push_back('0');
  out.append(intPart);
  if (!frac.empty()) {
    out += FormatSettings.DecimalSeparator;
    out += frac;
  }
  return out;
}

std::string FormatFloat(std::string_view format, double value) {
  const std::vector<std::string_view> sections = splitSections(format);
  const Picture positive = readPicture(sections[0]);
  // A format without digit marks or leading text, such as an empty one, means plain number output.
  if (!positive.hasDigits && sections.size() == 1 && positive.prefix.empty()) {
    return FloatToStr(value);
  }
  const double magnitude = std::fabs(value);
  // The first section's precision decides whether the value counts as zero, whichever section then
  // prints it.
  if (sections.size() >= 3 && isZeroAt(magnitude, positive)) {
    return formatWith(readPicture(sections[2]), 0.0);
  }
  // This section gets no automatic minus and must carry its own mark: "0.00;(0.00)" prints -5 as
  // "(5,00)". If it is empty, the first section is used with a minus in front.
  if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
    return formatWith(readPicture(sections[1]), magnitude);
  }
  const std::string text = formatWith(positive, magnitude);
  // A negative value that rounds to zero shows no sign.
  if (value < 0 && !isZeroAt(magnitude, positive)) return std::string(1, '-').append(text);
  return text;
}

bool TryStrToFloat(const std::string& text, double& value) {
  const std::string_view t = trimView(text);
  std::size_t i = 0;
  std::string plain;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
    if (t[i] == '-') plain += '-';
    ++i;
  }
  // Integer part, with optional thousands separators in groups of three.
  std::string intDigits;
  int groupLength = 0;
  bool grouped = false;
  bool firstGroup = true;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (isDigit(c)) {
      intDigits += c;
      // If both separators are set to the same character, it is read as the decimal one.
      ++groupLength;
    } else if (c == FormatSettings.ThousandSeparator && c != FormatSettings.DecimalSeparator) {
      // The group that a separator closes must have one to three digits if it is the first, and
      // exactly three otherwise.
      if (groupLength == 0 || (!firstGroup && groupLength != 3) || (firstGroup && groupLength > 3)) {
        return false;
      }
      grouped = true;
      firstGroup = false;
      groupLength = 0;
    } else {
      break;
    }
  }
  // The last group has no separator after it, so it is checked here. With the default settings
  // "1.5" fails instead of being read as 15.
  if (grouped && groupLength != 3) return false;
  std::string fracDigits;
  bool hasPoint = false;
  if (i < t.size() && t[i] == FormatSettings.DecimalSeparator) {
    hasPoint = true;
    for (++i; i < t.size() && isDigit(t[i]); ++i) fracDigits += t[i];
  }
  if (intDigits.empty() && fracDigits.empty()) return false;
  std::string exponent;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    exponent += 'e';
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) exponent += t[i++];
    const std::size_t start = i;
    for (; i < t.size() && isDigit(t[i]); ++i) exponent += t[i];
    if (i == start) return false;
  }
  if (i != t.size()) return false;
  // The number is rebuilt without grouping and with '.' as the decimal point, the form strtod
  // reads in the C locale: "1.234,56" becomes "1234.56".
  plain += intDigits.empty() ? "0" : intDigits;
  if (hasPoint) plain += "." + fracDigits;
  plain += exponent;
  char* end = nullptr;
  const double parsed = std::strtod(plain.c_str(), &end);
  // A number too large for a double, such as "1e999", comes back infinite and is refused.
  if (end == nullptr || *end != '\0' || std::isinf(parsed)) return false;
  value = parsed;
  return true;
}

double StrToFloat(const std::string& text) {
  double value = 0.0;
  if (!TryStrToFloat(text, value)) {
    throw EConvertError("'" + text + "' não é um número válido. Digite um número como 1.234,56.");
  }
  return value;
}

std::string IntToStr(long long value) { return std::to_string(value); }

bool TryStrToInt(const std::string& text, int& value) {
  const std::string_view t = trimView(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  if (i == t.size()) return false;
  long long result = 0;
  for (; i < t.size(); ++i) {
    if (!isDigit(t[i])) return false;
    result = result * 10 + (t[i] - '0');
    // Stops long input before the accumulator can overflow. One above the int maximum passes for
    // now, because -2147483648 is valid; the range check after the sign is applied refuses the
    // positive case.
    if (result > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) result = -result;
  if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min()) {
    return false;
  }
  value = static_cast<int>(result);
  return true;
}

int StrToInt(const std::string& text) {
  int value = 0;
  if (!TryStrToInt(text, value)) {
    throw EConvertError("'" + text + "' não é um número inteiro válido.");
  }
  return value;
}

std::string DateToStr(TDateTime value) {
  int y, m, d, hh, mm, ss;
  DecodeDateTime(value, y, m, d, hh, mm, ss);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d%c%02d%c%04d", d, FormatSettings.DateSeparator, m,
                FormatSettings.DateSeparator, y);
  return buffer;
}

std::string DateTimeToStr(TDateTime value) {
  int y, m, d, hh, mm, ss;
  DecodeDateTime(value, y, m, d, hh, mm, ss);
  std::string text = DateToStr(value);
  if (hh == 0 && mm == 0 && ss == 0) return text;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, " %02d%c%02d%c%02d", hh, FormatSettings.TimeSeparator, mm,
                FormatSettings.TimeSeparator, ss);
  return text + buffer;
}

bool TryStrToDate(const std::string& text, TDateTime& value) {
  const std::string_view t = trimView(text);
  int parts[3] = {0, 0, 0};
  int lengths[3] = {0, 0, 0};
  int part = 0;
  for (char c : t) {
    if (isDigit(c)) {
      // Four digits at most per part, which also keeps the accumulated int small.
      if (lengths[part] >= 4) return false;
      parts[part] = parts[part] * 10 + (c - '0');
      ++lengths[part];
    } else if (c == FormatSettings.DateSeparator && part < 2 && lengths[part] > 0) {
      ++part;
    } else {
      return false;
    }
  }
  // Exactly three parts are needed, with the year in two or four digits, so "1/2/024" is refused.
  if (part != 2 || lengths[0] > 2 || lengths[1] > 2 || (lengths[2] != 2 && lengths[2] != 4)) {
    return false;
  }
  int year = parts[2];
  // The pivot is 50: 49 becomes 2049 and 50 becomes 1950.
  if (lengths[2] == 2) year += year < 50 ? 2000 : 1900;
  // The order is day, month, year in the text but year, month, day in the call. An EConvertError
  // raised by the encoding becomes a plain false.
  try {
    value = EncodeDateTime(year, parts[1], parts[0]);
  } catch (const EConvertError&) {
    return false;
  }
  return true;
}

TDateTime StrToDate(const std::string& text) {
  TDateTime value;
  if (!TryStrToDate(text, value)) {
    throw EConvertError("'" + text + "' não é uma data válida. Digite a data como dd/mm/aaaa.");
  }
  return value;
}

bool IsBlankChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // NUL is not a blank. Bytes of multi-byte UTF-8 characters are 0x80 or higher, so trimming
  // cannot cut into one.
  return byte >= 0x01 && byte <= 0x20;
}

bool IsBlankText(std::string_view text) {
  // An empty text counts as blank, since all_of is true for an empty range.
  return std::all_of(text.begin(), text.end(), IsBlankChar);
}

std::string Trim(std::string_view text) { return std::string(trimView(text)); }

std::string TrimLeft(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && IsBlankChar(text[b])) ++b;
  return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text) {
  std::size_t e = text.size();
  while (e > 0 && IsBlankChar(text[e - 1])) --e;
  return std::string(text.substr(0, e));
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// Works on code points because an accented letter takes several bytes in UTF-8.
std::string AnsiUpperCase(std::string_view text) {
  std::u32string chars = Utf8ToU32(text);
  for (char32_t& c : chars) c = UpperChar(c);
  return U32ToUtf8(chars);
}

std::string AnsiLowerCase(std::string_view text) {
  std::u32string chars = Utf8ToU32(text);
  for (char32_t& c : chars) c = LowerChar(c);
  return U32ToUtf8(chars);
}

bool SameText(std::string_view a, std::string_view b) {
  // Lengths are compared in bytes; folding ASCII case never changes them, so unequal sizes settle
  // the answer.
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string StringReplace(std::string_view text, std::string_view oldPattern,
                          std::string_view newPattern, unsigned flags) {
  // An empty pattern would match at every position without moving pos forward, so the loop would
  // not end.
  if (oldPattern.empty()) return std::string(text);
  const bool ignoreCase = (flags & rfIgnoreCase) != 0;
  // Matches are searched in the folded copy but cut from the original, so the kept text retains
  // its case. This relies on folding preserving byte positions, as it does for valid UTF-8: á and
  // Á take two bytes each.
  const std::string haystack = ignoreCase ? AnsiUpperCase(text) : std::string(text);
  const std::string needle = ignoreCase ? AnsiUpperCase(oldPattern) : std::string(oldPattern);
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t found = haystack.find(needle, pos);
    if (found == std::string::npos) break;
    out.append(text.substr(pos, found - pos));
    out.append(newPattern);
    // The search resumes after the match in the source, so inserted text is never searched again.
    pos = found + needle.size();
    if ((flags & rfReplaceAll) == 0) break;
  }
  out.append(text.substr(pos));
  return out;
}

// The text d'água becomes 'd''água'; an empty text becomes two quotes.
std::string QuotedStr(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}
