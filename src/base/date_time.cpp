/*
 * Converts between calendar dates and a day count held in a double, and between that count and
 * text. Both directions go through two integer helpers that count days from 1970-01-01, shifted by
 * a constant to the 1899-12-30 base. EncodeDateTime checks the ranges, so ISO parsing and the
 * clock build their values through it, while the text writers start from DecodeDateTime.
 */
#include "base/date_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/exceptions.h"

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian), after H. Hinnant's algorithm.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last, so January and February belong to
  // the year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months run from March = 0 to February = 11. For 2000-03-01 era is 5 and yoe, doy and doe are
  // 0, so the result is 5 * 146097 - 719468 = 11017.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  // Integer division truncates toward zero, so negative days are shifted first to round down; this
  // keeps doe within 0..146096.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

constexpr long long kDaysFrom1899To1970 = 25569;

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

}  // namespace

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second) {
  // The month is tested before daysInMonth uses it as an array index, so the order of these tests
  // matters.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    throw EConvertError("Data ou hora inválida.");
  }
  const long long days = daysFromCivil(year, static_cast<unsigned>(month),
                                       static_cast<unsigned>(day)) + kDaysFrom1899To1970;
  const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
  // Before the base date the time is subtracted: 1899-12-29 06:00 is day -1 and gives -1.25, which
  // DecodeDateTime splits back into -1 and 0.25.
  return TDateTime{static_cast<double>(days) + (days >= 0 ? fraction : -fraction)};
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second) {
  // Negative values count days backwards with a positive time fraction, as the platform does.
  const double whole = std::trunc(value.Value);
  // Rounded, not truncated, because most times have no exact binary fraction and could come out
  // one second short.
  long long seconds = std::llround(std::fabs(value.Value - whole) * 86400.0);
  long long days = static_cast<long long>(whole);
  if (seconds >= 86400) {
    seconds -= 86400;
    days += value.Value >= 0 ? 1 : -1;
  }
  civilFromDays(days - kDaysFrom1899To1970, year, month, day);
  hour = static_cast<int>(seconds / 3600);
  minute = static_cast<int>(seconds / 60 % 60);
  second = static_cast<int>(seconds % 60);
}

std::string DateTimeToIso(TDateTime value) {
  int y, mo, d, h, mi, s;
  DecodeDateTime(value, y, mo, d, h, mi, s);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d, h, mi, s);
  return buffer;
}

TDateTime IsoToDateTime(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // The final %c catches leftovers: "2024-1-02T03:04:05x" has 19 characters but fills seven
  // fields, so it is refused.
  const bool full = text.size() == 19 &&
                    std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi,
                                &s, &tail) == 6;
  const bool dateOnly =
      text.size() == 10 && std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &mo, &d, &tail) == 3;
  if (!full && !dateOnly) {
    throw EConvertError("'" + text + "' não é uma data no formato AAAA-MM-DDTHH:MM:SS.");
  }
  // A date alone keeps the zero time, midnight. Impossible dates such as 2024-02-30 pass the scan
  // and are refused here.
  return EncodeDateTime(y, mo, d, h, mi, s);
}


namespace {

TDateTime fromTm(const std::tm& t) {
  return EncodeDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

}  // namespace

TDateTime NowUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return fromTm(utc);
}

std::string UtcToLocalText(TDateTime utc) {
  int y, m, d, hh, mm, ss;
  DecodeDateTime(utc, y, m, d, hh, mm, ss);
  std::tm civil{};
  civil.tm_year = y - 1900;
  civil.tm_mon = m - 1;
  civil.tm_mday = d;
  civil.tm_hour = hh;
  civil.tm_min = mm;
  civil.tm_sec = ss;
  // timegm reads the fields as UTC; mktime would take them as local time and lose the zone offset.
  const std::time_t instant = timegm(&civil);
  std::tm local{};
  localtime_r(&instant, &local);
  char text[96];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}
