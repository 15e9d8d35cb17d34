/*
 * Settles which day a daily run belongs to and derives that day's random seeds from the date's
 * text. Today returns the override or else the UTC date; RowSeed and BrickColorIndex hash such a
 * text and depend on their arguments alone. The override is the only state kept between calls.
 */
#include "run/DailyDate.h"

#include <fmt/format.h>

#include <ctime>

#include "engine/platform/DateTime.h"
#include "engine/platform/Random.h"

namespace qb::daily {

namespace {

std::optional<std::string>& OverrideSlot() {
  static std::optional<std::string> date;
  return date;
}

struct Ymd {
  int y, m, d;
};

// The length test comes first, so the fixed positions read after it exist. A non-digit makes its
// field -1, which the range tests refuse.
std::optional<Ymd> Parse(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  const auto digits = [&](std::size_t from, std::size_t count) {
    int v = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (t[i] < '0' || t[i] > '9') return -1;
      v = v * 10 + (t[i] - '0');
    }
    return v;
  };
  const Ymd ymd{digits(0, 4), digits(5, 2), digits(8, 2)};
  if (ymd.y < 2000 || ymd.m < 1 || ymd.d < 1) return std::nullopt;
  if (!engine::DateTime::FromFields(ymd.y, ymd.m, ymd.d)) return std::nullopt;
  return ymd;
}

// FNV-1a over the date's text: stable across platforms and builds.
std::uint64_t DateHash(std::string_view date) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (char c : date) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

}  // namespace

bool IsDate(std::string_view text) { return Parse(text).has_value(); }

std::string Today() {
  if (const auto& o = OverrideSlot()) return *o;
  const std::time_t now = engine::DateTime::Now().ToTimeT();
  std::tm utc{};
  gmtime_r(&now, &utc);
  // tm_year counts from 1900 and tm_mon from 0; the zero padding gives the ten characters Parse
  // demands.
  return fmt::format("{:04}-{:02}-{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

void SetDateOverride(std::optional<std::string> date) { OverrideSlot() = std::move(date); }

const std::optional<std::string>& DateOverride() { return OverrideSlot(); }

std::string NextDate(std::string_view date) {
  const auto ymd = Parse(date);
  if (!ymd) return std::string(date);
  // Parse has already put these same fields through FromFields, so the optional holds a value
  // here.
  const auto next = engine::DateTime::FromFields(ymd->y, ymd->m, ymd->d)->AddDays(1);
  return fmt::format("{:04}-{:02}-{:02}", next.Year(), next.Month(), next.Day());
}

std::uint64_t RowSeed(std::string_view date, int row) {
  // Mixed through the generator's own seeding, so neighbouring rows get unrelated sequences.
  engine::Rng mix(DateHash(date) ^ (static_cast<std::uint64_t>(row) * 0x9e3779b97f4a7c15ull));
  return mix.NextU64();
}

// A new generator on each call, so the answer does not depend on earlier draws.
int BrickColorIndex(std::string_view date) {
  engine::Rng rng(DateHash(date));
  return rng.Range(0, 5);
}

}  // namespace qb::daily
