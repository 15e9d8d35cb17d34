#pragma once
// Local wall-clock date and time with one-second resolution, as a calendar shows it.
//
// Arithmetic is on the wall clock: AddHours(24) gives the same clock time on the next day even across a
// daylight-saving change, and SecondsBetween counts calendar seconds. Conversion to and from real instants
// (time_t) goes through the C library's local time zone; a clock time that does not exist or exists twice
// around a DST change is resolved by mktime (tm_isdst = -1).
//
// Valid range: 0001-01-01 00:00:00 to 9999-12-31 23:59:59 (proleptic Gregorian). Arithmetic that would
// leave it stops at the nearest end.
//
// Text form (ToText / FromText, the only pair used to store dates): "YYYY-MM-DD HH:MM:SS", e.g.
// "2026-12-22 20:15:09", independent of the machine's locale. FromText accepts exactly that form.
#include <compare>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
 public:
  /// 0001-01-01 00:00:00.
  constexpr DateTime() = default;

  /// nullopt unless every field is in range (month 1..12, a day that month has, 0..23, 0..59, 0..59).
  static std::optional<DateTime> FromFields(int year, int month, int day, int hour = 0, int minute = 0,
                                            int second = 0);
  /// The local wall-clock time of an instant.
  static DateTime FromTimeT(std::time_t t);
  /// The current local time from the installed clock source (see ClockSource).
  static DateTime Now();
  static DateTime MinValue();
  static DateTime MaxValue();

  int Year() const;
  int Month() const;   // 1..12
  int Day() const;     // 1..31
  int Hour() const;    // 0..23
  int Minute() const;  // 0..59
  int Second() const;  // 0..59
  /// Midnight of the same day.
  DateTime Date() const;

  DateTime AddSeconds(std::int64_t seconds) const;
  DateTime AddMinutes(std::int64_t minutes) const;
  DateTime AddHours(std::int64_t hours) const;
  DateTime AddDays(std::int64_t days) const;

  /// `to - from` in wall-clock seconds (negative when `to` is earlier).
  static std::int64_t SecondsBetween(DateTime from, DateTime to);

  /// The instant this local time denotes (see the DST note above).
  std::time_t ToTimeT() const;

  std::string ToText() const;
  static std::optional<DateTime> FromText(std::string_view text);

  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  explicit constexpr DateTime(std::int64_t s) : seconds_(s) {}
  std::int64_t seconds_ = 0;  // wall-clock seconds since 0001-01-01 00:00:00
};

/// Where DateTime::Now() comes from. The system source reads the real clock; tests and the headless
/// runner install a ManualClock so dates are repeatable.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual DateTime Now() const = 0;
};

class SystemClock final : public ClockSource {
 public:
  DateTime Now() const override;
};

/// A clock that only moves when told to.
class ManualClock final : public ClockSource {
 public:
  explicit ManualClock(DateTime start) : now_(start) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime t) { now_ = t; }
  void Advance(std::int64_t seconds) { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};

/// Installs the source of DateTime::Now() and returns the previous one; nullptr means the system clock.
/// Shared ownership so a caller may keep its handle (e.g. to advance a ManualClock). Main thread only.
std::shared_ptr<const ClockSource> SetClockSource(std::shared_ptr<const ClockSource> source);

/// Installs a clock for one scope and restores the previous one afterwards.
class ScopedClockSource {
 public:
  explicit ScopedClockSource(std::shared_ptr<const ClockSource> source);
  ~ScopedClockSource();
  ScopedClockSource(const ScopedClockSource&) = delete;
  ScopedClockSource& operator=(const ScopedClockSource&) = delete;

 private:
  std::shared_ptr<const ClockSource> previous_;
};

}  // namespace engine
