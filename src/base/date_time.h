#pragma once
// TDateTime and its conversions, shared by every layer.

#include <compare>
#include <string>

// A date and time as the platform counts it: days since 1899-12-30, the fraction is the time.
struct TDateTime {
  double Value = 0.0;
  auto operator<=>(const TDateTime&) const = default;
};

// Civil date and time <-> TDateTime. Throws EConvertError on an impossible date.
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second);

// "YYYY-MM-DDTHH:MM:SS", the form packets carry. Parsing throws EConvertError on anything else
// (a date alone, "YYYY-MM-DD", is accepted too).
std::string DateTimeToIso(TDateTime value);
TDateTime IsoToDateTime(const std::string& text);

// The system clock in UTC, to the second.
TDateTime NowUtc();
// "dd/mm/yyyy hh:mm:ss" of a UTC date and time, shown in the local time zone.
std::string UtcToLocalText(TDateTime utc);
