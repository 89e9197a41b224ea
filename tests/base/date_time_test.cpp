#include "base/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Sets TZ for the test and puts the previous zone back after it.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) m_old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (m_old) {
      setenv("TZ", m_old->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> m_old;
};

TEST(DateTimeTest, UtcIsShownInTheLocalZone) {
  const TimeZone brasilia("BRT3");  // three hours behind UTC, no summer time
  EXPECT_EQ(UtcToLocalText(EncodeDateTime(2024, 1, 15, 12, 5, 9)), "15/01/2024 09:05:09");
  EXPECT_EQ(UtcToLocalText(EncodeDateTime(2024, 3, 1, 1, 0, 0)), "29/02/2024 22:00:00");
}

TEST(DateTimeTest, NowUtcIsTheClockInUtcWhateverTheLocalZone) {
  const TimeZone ahead("XYZ-5");
  // Days since 1899-12-30: the Unix epoch is day 25569.
  const auto day = [](std::time_t t) { return 25569.0 + static_cast<double>(t) / 86400.0; };
  const std::time_t before = std::time(nullptr);
  const double now = NowUtc().Value;
  const std::time_t after = std::time(nullptr);
  EXPECT_GE(now, day(before) - 1e-6);
  EXPECT_LE(now, day(after) + 1e-6);
}

}  // namespace
