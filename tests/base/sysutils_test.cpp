/*
 * Pins down how numbers, dates and texts are formatted and read in Brazilian notation, with a
 * comma for decimals and a dot for thousands. Most tests walk a table and name the current row
 * with SCOPED_TRACE. The parsers come in pairs that must agree: where the Try form returns false,
 * the plain one throws EConvertError.
 */
#include "base/sysutils.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"

TEST(FormatFloat, PictureFormats) {
  struct Case {
    const char* format;
    double value;
    const char* expected;
  };
  // Pictures use a dot for decimals and a comma for grouping, while the output swaps them. Halves
  // round away from zero, so 2.5 gives 3, and rounding follows the decimal text: 1.005 is stored
  // slightly below that value as a double, yet must give 1,01. A result that rounds to zero loses
  // its minus, and % multiplies by 100. After a semicolon the second section formats negatives
  // without adding a sign, and the third formats zero.
  const Case cases[] = {
      {"0.00", 1234.5, "1234,50"},
      {"#,##0.00", 1234.5, "1.234,50"},
      {"#,##0.00", 1234567.891, "1.234.567,89"},
      {"#,##0.00", 0.0, "0,00"},
      {"#,##0.00", -1234.5, "-1.234,50"},
      {"#,##0.00", 999.995, "1.000,00"},
      {"0", 2.5, "3"},
      {"0", -0.4, "0"},
      {"0.0000", 0.12345, "0,1235"},
      {"#0.00", 0.5, "0,50"},
      {"##0.00%", 0.125, "12,50%"},
      {"#.##", 0.5, ",5"},
      {"0.00", 1.005, "1,01"},
      {"#,##0.00;(#,##0.00)", -12.3, "(12,30)"},
      {"0.00;-0.00;'zero'", 0.0, "zero"},
      {"'R$ '#,##0.00", 10.0, "R$ 10,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
    EXPECT_EQ(FormatFloat(c.format, c.value), c.expected);
  }
}

TEST(FloatToStr, ShortestText) {
  EXPECT_EQ(FloatToStr(1.5), "1,5");
  EXPECT_EQ(FloatToStr(-3), "-3");
  EXPECT_EQ(FloatToStr(0.1), "0,1");
  EXPECT_EQ(FloatToStr(0), "0");
  EXPECT_EQ(FloatToStr(1234567.25), "1234567,25");
}

TEST(StrToFloat, ReadsTheUsersFormatAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // A dot is accepted only as a thousands separator, with one to three digits before the first and
  // exactly three after each. So "1.234.567" passes, while "1.5", "1.23,4" and "1234.567,8" are
  // refused. Blanks around the number are ignored.
  const Case cases[] = {
      {"1,5", true, 1.5},        {" 1.234,56 ", true, 1234.56}, {"-0,25", true, -0.25},
      {"12", true, 12},          {",5", true, 0.5},             {"1.234.567", true, 1234567},
      {"1.5", false, 0},         {"1,2,3", false, 0},           {"", false, 0},
      {"abc", false, 0},         {"12a", false, 0},             {"1.23,4", false, 0},
      {"-", false, 0},           {"1234.567,8", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects -99, so finding it afterwards shows that a refused text wrote nothing.
    double v = -99;
    EXPECT_EQ(TryStrToFloat(c.text, v), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value);
      EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value);
    } else {
      EXPECT_DOUBLE_EQ(v, -99) << "a refused text leaves the value alone";
      EXPECT_THROW(StrToFloat(c.text), EConvertError);
    }
  }
}

TEST(StrToFloat, ErrorMessageIsPortugueseAndNamesTheText) {
  try {
    StrToFloat("x1");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x1' não é um número válido. Digite um número como 1.234,56.");
  }
}

TEST(StrToInt, Table) {
  int v = 0;
  EXPECT_TRUE(TryStrToInt(" 42 ", v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(TryStrToInt("-7", v));
  EXPECT_EQ(v, -7);
  // "99999999999" has only digits but exceeds a 32-bit int, so overflow must be refused, not
  // wrapped; "+" is a sign without digits.
  for (const char* bad : {"", "4 2", "1,0", "99999999999", "+"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(TryStrToInt(bad, v));
    EXPECT_THROW(StrToInt(bad), EConvertError);
  }
}

TEST(Dates, BrazilianOrder) {
  const TDateTime d = EncodeDateTime(2024, 3, 7);
  EXPECT_EQ(DateToStr(d), "07/03/2024");
  // At midnight the time part is left out.
  EXPECT_EQ(DateTimeToStr(d), "07/03/2024");
  EXPECT_EQ(DateTimeToStr(EncodeDateTime(2024, 3, 7, 14, 5, 9)), "07/03/2024 14:05:09");
  EXPECT_EQ(StrToDate("7/3/2024"), d);
  // The two-digit year 24 is read as 2024. Below, a three-digit year is refused, and so is 31/02,
  // which is well formed but not a real day.
  EXPECT_EQ(StrToDate("07/03/24"), d);
  TDateTime out;
  for (const char* bad : {"31/02/2024", "2024-03-07", "07/03", "aa/bb/cccc", "7/3/202"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(TryStrToDate(bad, out));
    EXPECT_THROW(StrToDate(bad), EConvertError);
  }
}

TEST(Texts, TrimCaseReplaceQuote) {
  EXPECT_EQ(Trim("  a b \t"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  // UpperCase changes ASCII letters only and leaves ç and ã alone; the Ansi versions convert
  // accented letters too.
  EXPECT_EQ(UpperCase("ação"), "AçãO");
  EXPECT_EQ(AnsiUpperCase("ação é útil"), "AÇÃO É ÚTIL");
  EXPECT_EQ(AnsiLowerCase("CONTABILIZAÇÃO"), "contabilização");
  EXPECT_TRUE(SameText("Cod_inf", "COD_INF"));
  EXPECT_EQ(StringReplace("a-b-c", "-", "+", 0), "a+b-c");
  EXPECT_EQ(StringReplace("a-b-c", "-", "+", rfReplaceAll), "a+b+c");
  EXPECT_EQ(StringReplace("Ação e AÇÃO", "ação", "x", rfReplaceAll | rfIgnoreCase), "x e x");
  EXPECT_EQ(QuotedStr("d'água"), "'d''água'");
}

// A blank is U+0001 to U+0020; the zero byte, DEL and the bytes of UTF-8 sequences are not.
bool IsBlankByte(int byte) { return byte >= 0x01 && byte <= 0x20; }

TEST(SysUtils, BlankIsU0001ToU0020ForEveryByte) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    const std::string one(1, static_cast<char>(byte));
    // The byte stands on both sides so that each function is seen to cut only its own: for a
    // space, " a " becomes "a", "a " and " a". Bytes from 0x80 matter where char is signed: 0xC3
    // is then -61, which a bare comparison with the space would take for a blank.
    const std::string framed = one + "a" + one;
    EXPECT_EQ(IsBlankChar(one[0]), IsBlankByte(byte));
    EXPECT_EQ(IsBlankText(one), IsBlankByte(byte));
    EXPECT_EQ(Trim(framed), IsBlankByte(byte) ? "a" : framed);
    EXPECT_EQ(TrimLeft(framed), IsBlankByte(byte) ? "a" + one : framed);
    EXPECT_EQ(TrimRight(framed), IsBlankByte(byte) ? one + "a" : framed);
  }
  // An empty text counts as blank, although it holds no blank character.
  EXPECT_TRUE(IsBlankText(""));
}
