#pragma once
// Number, date and text conversions with the platform's names. The format settings are
// Brazilian by default: decimal comma, thousands dot, dates dd/mm/yyyy.

#include <string>
#include <string_view>

#include "base/date_time.h"

struct TFormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongTimeFormat = "hh:nn:ss";
};

// The settings every conversion below uses.
extern TFormatSettings FormatSettings;

// The shortest text that reads back as the same value ("1,5", "-3", "0,1").
std::string FloatToStr(double value);
// A picture format: '0' a digit always shown, '#' a digit shown when significant, '.' the decimal
// point, ',' (anywhere before the point) thousands grouping, '%' multiplies by 100; other
// characters and quoted texts are copied. Up to three sections "positive;negative;zero".
// FormatFloat("#,##0.00", 1234.5) == "1.234,50".
std::string FormatFloat(std::string_view format, double value);
// Reads a number in the user's format: optional sign, digits with optional thousands dots, a
// decimal comma; blanks around are allowed. Throws EConvertError on anything else.
double StrToFloat(const std::string& text);
bool TryStrToFloat(const std::string& text, double& value);

std::string IntToStr(long long value);
int StrToInt(const std::string& text);
bool TryStrToInt(const std::string& text, int& value);

// "dd/mm/yyyy" and "dd/mm/yyyy hh:nn:ss" (the time left out when it is midnight).
std::string DateToStr(TDateTime value);
std::string DateTimeToStr(TDateTime value);
// Reads "d/m/yyyy" (a two-digit year is taken in 1950..2049). Throws EConvertError.
TDateTime StrToDate(const std::string& text);
bool TryStrToDate(const std::string& text, TDateTime& value);

// A blank is any character U+0001 to U+0020: the space and the control characters. A text of
// blanks only counts as empty, on the desktop and on the server alike.
bool IsBlankChar(char c);
bool IsBlankText(std::string_view text);
// Blanks removed from both ends, the start or the end.
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
// ASCII letters only; UTF-8 sequences are left alone.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Also the accented letters of Portuguese (á → Á, ç → Ç), in UTF-8.
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);
// Equal texts, ASCII letters compared without regard to case (names of fields, columns, codes).
bool SameText(std::string_view a, std::string_view b);

enum TReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
std::string StringReplace(std::string_view text, std::string_view oldPattern,
                          std::string_view newPattern, unsigned flags);
// 'text' with inner quotes doubled.
std::string QuotedStr(std::string_view text);
