/*
 * Checks that date-times, kept as a count of days with the time as a fraction, convert to and from
 * ISO text, and that variants compare and convert by fixed rules.
 */
#include "base/variant.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"

// Day 0 is 1899-12-30, so 1900-01-01 is 2.0; noon adds 0.5 and 06:00 adds 0.25.
TEST(DateTime, IsoRoundTripsThroughTheDayCount) {
  struct Case { const char* iso; double days; };
  const Case cases[] = {
      {"1899-12-30T00:00:00", 0.0},
      {"1900-01-01T00:00:00", 2.0},
      {"2000-02-29T12:00:00", 36585.5},
      {"2026-12-18T06:00:00", 46374.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iso);
    EXPECT_DOUBLE_EQ(IsoToDateTime(c.iso).Value, c.days);
    EXPECT_EQ(DateTimeToIso(TDateTime{c.days}), c.iso);
  }
  // A date without a time is read as midnight, and the way back writes the time out.
  EXPECT_EQ(DateTimeToIso(IsoToDateTime("2024-03-01")), "2024-03-01T00:00:00");
}

TEST(DateTime, ImpossibleDatesAreRefused) {
  for (const char* text : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01T24:00:00",
                           "01/02/2024", "", "2024-01-01T00:00:00Z"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(IsoToDateTime(text), EConvertError);
  }
}

TEST(Variant, NumbersCompareByValueAcrossTypes) {
  EXPECT_EQ(Variant(5), Variant(5.0));
  // Text does not equal a number even when it would convert to it.
  EXPECT_NE(Variant("5"), Variant(5));
  EXPECT_EQ(Variant(), Variant(nullptr));
  EXPECT_NE(Variant(), Variant(""));
  EXPECT_EQ(Variant(2.5).toString(), "2.5");
  EXPECT_EQ(Variant(3.0).toString(), "3");
  EXPECT_EQ(Variant("12").toInt(), 12);
  EXPECT_THROW(Variant("12a").toDouble(), EConvertError);
  EXPECT_THROW(Variant(1).string(), EConvertError);
}
