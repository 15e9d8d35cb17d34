/*
 * Represents a local date and time as one count of seconds since 0001-01-01 and converts it to and
 * from calendar fields, time_t and text. FromFields is the checked way in, used by FromTimeT and
 * FromText, and gets its day number from DaysFromCivil; the getters and ToText go back through
 * CivilFromDays. The adders saturate and then clamp, so the count stays within 0..kMaxSeconds,
 * which the division and remainder in the getters rely on. Now() asks the clock held in
 * InstalledClock, or the system clock when none is set.
 */
#include "engine/platform/DateTime.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// Day counting after Howard Hinnant's civil-calendar algorithms (days relative to 1970-01-01).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, so January and February belong to the year before and a
  // leap day falls at the very end.
  y -= m <= 2 ? 1 : 0;
  // Rounds down for negative years too: -1 gives era -1, where plain division would give 0 and
  // leave yoe negative.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
  // April, 61 for May.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. That date itself
  // has era 4 and doe 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

constexpr Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. For the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999 gives year 399; without the final term it would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month formula of DaysFromCivil: day 30 gives 152 / 153 = 0 (March), day 31 gives
  // 157 / 153 = 1 (April).
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

constexpr std::int64_t kDayOne = DaysFromCivil(1, 1, 1);
constexpr std::int64_t kMaxSeconds = (DaysFromCivil(9999, 12, 31) - kDayOne) * 86400 + 86399;

constexpr bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr int DaysInMonth(int y, int m) {
  // The month must be 1..12, or the index leaves the table; FromFields checks it before calling.
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

std::int64_t Clamp(std::int64_t s) { return std::clamp<std::int64_t>(s, 0, kMaxSeconds); }

// Adds without overflow, saturating: the result is clamped to the valid range anyway.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  // An addition overflows only when both operands have the same sign, so the sign of b tells which
  // end was passed.
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kMaxSeconds : 0;
  return r;
}
std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  // Neither operand can be 0 here, so comparing signs gives the sign of the true product. The
  // extreme value then passes through SaturatingAdd and Clamp to the matching end of the range.
  if (__builtin_mul_overflow(a, b, &r)) return (a > 0) == (b > 0) ? INT64_MAX : INT64_MIN;
  return r;
}

// Null stands for the system clock. Being a local static, the pointer is constructed on first use,
// whatever the initialisation order of other globals.
std::shared_ptr<const ClockSource>& InstalledClock() {
  static std::shared_ptr<const ClockSource> clock;
  return clock;
}

}  // namespace

std::optional<DateTime> DateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kDayOne;
  return DateTime(days * 86400 + hour * 3600 + minute * 60 + second);
}

DateTime DateTime::FromTimeT(std::time_t t) {
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return t < 0 ? MinValue() : MaxValue();
  // A leap second (tm_sec 60) shows as the last second of its minute.
  auto dt = FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       std::min(local.tm_sec, 59));
  if (dt) return *dt;
  // The time of day and the date come from localtime_r, so what FromFields refuses here is the
  // year; its side of the range picks the end.
  return local.tm_year + 1900 < 1 ? MinValue() : MaxValue();
}

DateTime DateTime::Now() {
  const auto& clock = InstalledClock();
  if (clock) return clock->Now();
  return SystemClock().Now();
}

DateTime DateTime::MinValue() { return DateTime(0); }
DateTime DateTime::MaxValue() { return DateTime(kMaxSeconds); }

int DateTime::Year() const { return static_cast<int>(CivilFromDays(seconds_ / 86400 + kDayOne).year); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(seconds_ / 86400 + kDayOne).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(seconds_ / 86400 + kDayOne).day); }
// The operators run left to right. For 21:05:09, the remainder of the day is 75909, which gives
// hour 21; 309 seconds past the hour give minute 5 and second 9.
int DateTime::Hour() const { return static_cast<int>(seconds_ % 86400 / 3600); }
int DateTime::Minute() const { return static_cast<int>(seconds_ % 3600 / 60); }
int DateTime::Second() const { return static_cast<int>(seconds_ % 60); }
DateTime DateTime::Date() const { return DateTime(seconds_ - seconds_ % 86400); }

DateTime DateTime::AddSeconds(std::int64_t seconds) const { return DateTime(Clamp(SaturatingAdd(seconds_, seconds))); }
DateTime DateTime::AddMinutes(std::int64_t minutes) const { return AddSeconds(SaturatingMul(minutes, 60)); }
DateTime DateTime::AddHours(std::int64_t hours) const { return AddSeconds(SaturatingMul(hours, 3600)); }
DateTime DateTime::AddDays(std::int64_t days) const { return AddSeconds(SaturatingMul(days, 86400)); }

std::int64_t DateTime::SecondsBetween(DateTime from, DateTime to) { return to.seconds_ - from.seconds_; }

std::time_t DateTime::ToTimeT() const {
  std::tm local{};
  local.tm_year = Year() - 1900;
  local.tm_mon = Month() - 1;
  local.tm_mday = Day();
  local.tm_hour = Hour();
  local.tm_min = Minute();
  local.tm_sec = Second();
  // A negative value makes mktime work out itself whether daylight-saving time applies.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

std::string DateTime::ToText() const {
  const Civil c = CivilFromDays(seconds_ / 86400 + kDayOne);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, Hour(), Minute(), Second());
}

std::optional<DateTime> DateTime::FromText(std::string_view text) {
  // "YYYY-MM-DD HH:MM:SS": separators at fixed places, ASCII digits everywhere else.
  constexpr std::string_view kShape = "0000-00-00 00:00:00";
  // Checked first, so that the loop and num can index text without further bounds checks.
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto num = [&](std::size_t pos, std::size_t len) {
    int v = 0;
    for (std::size_t i = pos; i < pos + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  // The shape alone still admits dates such as 2025-02-29 or year 0000; FromFields turns those
  // into nullopt.
  return FromFields(num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2));
}

DateTime SystemClock::Now() const { return DateTime::FromTimeT(std::time(nullptr)); }

std::shared_ptr<const ClockSource> SetClockSource(std::shared_ptr<const ClockSource> source) {
  // Moving out leaves the slot empty, and the old clock lives on in the returned pointer.
  auto previous = std::move(InstalledClock());
  InstalledClock() = std::move(source);
  return previous;
}

ScopedClockSource::ScopedClockSource(std::shared_ptr<const ClockSource> source)
    : previous_(SetClockSource(std::move(source))) {}

// Nested scopes have to end in reverse order of creation, or an outer clock is put back too early.
ScopedClockSource::~ScopedClockSource() { SetClockSource(std::move(previous_)); }

}  // namespace engine
