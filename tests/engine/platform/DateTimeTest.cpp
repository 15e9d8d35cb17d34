/*
 * Pins down a calendar date and time with second precision: its one text form, its arithmetic, its
 * limits and its link to `time_t`. Arithmetic works on the wall clock and ignores time zones,
 * which matter only when converting to and from `time_t`. Most expectations compare the text form,
 * so the round-trip test supports the others. The current time comes from a replaceable clock
 * source that scopes can nest.
 */
#include "engine/platform/DateTime.h"

#include "../io/TestUtil.h"

#include <gtest/gtest.h>

#include <ctime>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Builds a date from fields for the other tests. Invalid fields record a failure and give the
// default date, 0001-01-01 00:00:00, so the calling test carries on.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  auto t = DateTime::FromFields(y, mo, d, h, mi, s);
  EXPECT_TRUE(t.has_value());
  return t.value_or(DateTime());
}

TEST(DateTimeText, RoundTripsAndIsPadded) {
  // Covers both ends of the range, an ordinary leap day, the leap day of 2000 (a century divisible
  // by 400) and a year that needs leading zeros.
  for (const char* text : {"2026-12-22 20:15:09", "0001-01-01 00:00:00", "9999-12-31 23:59:59", "2024-02-29 12:00:00",
                           "2000-02-29 00:00:01", "0099-07-04 05:06:07"}) {
    const auto t = DateTime::FromText(text);
    ASSERT_TRUE(t.has_value()) << text;
    EXPECT_EQ(t->ToText(), text);
  }
  const DateTime t = At(2026, 12, 22, 20, 15, 9);
  EXPECT_EQ(t.Year(), 2026);
  EXPECT_EQ(t.Month(), 12);
  EXPECT_EQ(t.Day(), 22);
  EXPECT_EQ(t.Hour(), 20);
  EXPECT_EQ(t.Minute(), 15);
  EXPECT_EQ(t.Second(), 9);
}

TEST(DateTimeText, RejectsAnythingElse) {
  // The parser takes exact widths and separators, ASCII digits and real calendar dates only: 1900
  // is no leap year, and neither hour 24 nor second 60 is accepted. The last literal is split
  // because the hex escape would otherwise swallow the digits after it.
  for (const char* bad : {"", "2026-12-22", "2026-12-22 20:15", "2026-12-22 20:15:09 ", " 2026-12-22 20:15:09",
                          "2026-12-22T20:15:09", "2026/12/22 20:15:09", "2026-2-22 20:15:09", "26-12-22 20:15:09",
                          "2026-12-22 20:15:9", "2026-12-22  0:15:09", "+026-12-22 20:15:09", "2026-13-01 00:00:00",
                          "2026-00-10 00:00:00", "2026-04-31 00:00:00", "2025-02-29 00:00:00", "1900-02-29 00:00:00",
                          "2026-12-00 00:00:00", "2026-12-22 24:00:00", "2026-12-22 23:60:00", "2026-12-22 23:59:60",
                          "0000-01-01 00:00:00", "2026-12-22 20:15:09\n", "12/22/2026 8:15:09 PM",
                          "\xef\xbc\x92" "026-12-22 20:15:09"}) {
    EXPECT_EQ(DateTime::FromText(bad), std::nullopt) << bad;
  }
}

TEST(DateTimeArithmetic, WallClockCarries) {
  struct Case {
    DateTime start;
    std::int64_t hours;
    const char* expected;
  };
  // In the first case 20:15:09 plus 18 hours is 38:15:09, which carries to 14:15:09 the next day.
  // The two February cases differ only in the leap year.
  const Case cases[] = {
      {At(2026, 12, 22, 20, 15, 9), 18, "2026-12-23 14:15:09"},
      {At(2026, 12, 31, 23, 0, 0), 1, "2027-01-01 00:00:00"},
      {At(2024, 2, 28, 12, 0, 0), 24, "2024-02-29 12:00:00"},
      {At(2023, 2, 28, 12, 0, 0), 24, "2023-03-01 12:00:00"},
      {At(2026, 3, 1, 5, 0, 0), -10, "2026-02-28 19:00:00"},
      {At(2026, 1, 1), 24 * 365, "2027-01-01 00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.start.AddHours(c.hours).ToText(), c.expected);
  const DateTime t = At(2026, 12, 22, 20, 15, 9);
  EXPECT_EQ(t.AddSeconds(51).ToText(), "2026-12-22 20:16:00");
  EXPECT_EQ(t.AddMinutes(-180).ToText(), "2026-12-22 17:15:09");
  EXPECT_EQ(t.AddDays(10).ToText(), "2027-01-01 20:15:09");
  EXPECT_EQ(t.Date().ToText(), "2026-12-22 00:00:00");
  // The result is the second argument minus the first, so swapping them flips the sign.
  EXPECT_EQ(DateTime::SecondsBetween(t, t.AddHours(50)), 50 * 3600);
  EXPECT_EQ(DateTime::SecondsBetween(t.AddHours(50), t), -50 * 3600);
  EXPECT_LT(t, t.AddSeconds(1));
  EXPECT_EQ(t, *DateTime::FromText(t.ToText()));
}

TEST(DateTimeArithmetic, StopsAtTheEndsOfTheRange) {
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
  // This many hours does not fit in 64 bits once turned into seconds. The result must stop at the
  // limit instead of wrapping round to the other end.
  EXPECT_EQ(At(2026, 1, 1).AddHours(INT64_MAX), DateTime::MaxValue());
  EXPECT_EQ(At(2026, 1, 1).AddDays(INT64_MIN), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().ToText(), "9999-12-31 23:59:59");
  EXPECT_EQ(DateTime().ToText(), "0001-01-01 00:00:00");
}

TEST(DateTimeZone, ConvertsThroughLocalTimeAndKeepsWallClockArithmetic) {
  {
    // Central Europe: clocks jump from 02:00 to 03:00 on 2026-03-29.
    test::ScopedEnv zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // The C library reads `TZ` again here. Without the call the conversions could still use the
    // previous zone.
    tzset();
    const DateTime noon = At(2026, 3, 28, 12, 0, 0);
    EXPECT_EQ(DateTime::FromTimeT(noon.ToTimeT()), noon);
    // One calendar day later is the same clock time, although only 23 real hours pass.
    const DateTime nextNoon = noon.AddHours(24);
    EXPECT_EQ(nextNoon.ToText(), "2026-03-29 12:00:00");
    // Noon on the 28th is 11:00 UTC and noon on the 29th, in summer time, is 10:00 UTC, hence 23
    // hours.
    EXPECT_EQ(nextNoon.ToTimeT() - noon.ToTimeT(), 23 * 3600);
    // A clock time that does not exist that night still maps to an instant, an hour on.
    EXPECT_EQ(DateTime::FromTimeT(At(2026, 3, 29, 2, 30, 0).ToTimeT()).ToText(), "2026-03-29 03:30:00");
    // Instant 0 is midnight UTC, and this zone is one hour ahead in winter.
    EXPECT_EQ(DateTime::FromTimeT(0).ToText(), "1970-01-01 01:00:00");
  }
  // Placed after the block so that `zone` has already been destroyed when `TZ` is read again.
  tzset();  // back to the machine's own zone
}

TEST(DateTimeClock, NowComesFromTheInstalledSource) {
  auto outer = std::make_shared<ManualClock>(At(2026, 12, 22, 20, 15, 9));
  auto inner = std::make_shared<ManualClock>(At(2030, 1, 1));
  ScopedClockSource outerScope(outer);
  EXPECT_EQ(DateTime::Now().ToText(), "2026-12-22 20:15:09");
  outer->Advance(3600);
  EXPECT_EQ(DateTime::Now().ToText(), "2026-12-22 21:15:09");
  {
    // The inner source hides the outer one only for this block. Afterwards the outer clock must
    // still show the hour it was advanced by.
    ScopedClockSource innerScope(inner);
    EXPECT_EQ(DateTime::Now().ToText(), "2030-01-01 00:00:00");
  }
  EXPECT_EQ(DateTime::Now().ToText(), "2026-12-22 21:15:09");
}

}  // namespace
}  // namespace engine
