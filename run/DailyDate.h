#pragma once
// The date a daily run is played on, and what it decides: every board of that day is drawn from it
// alone, so players on the same UTC day get the same rows whatever their profile.
//
// Dates are "YYYY-MM-DD" text (the form the run save, the daily records and their file names use).
// The current day is the UTC date of DateTime::Now() (so the headless runner's clock moves it too),
// unless SetDateOverride chose one. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb::daily {

/// True for a real calendar date written exactly as "YYYY-MM-DD" (years 2000 to 9999).
bool IsDate(std::string_view text);

/// The day a daily run started now is played on.
std::string Today();
/// Chooses the day (`--date`); nullopt goes back to the clock.
void SetDateOverride(std::optional<std::string> date);
const std::optional<std::string>& DateOverride();

/// The day after `date` (which must be a date).
std::string NextDate(std::string_view date);

/// Seed of the generator that draws row `row` of the board of `date`. Each row has its own, so a row
/// never depends on how many numbers the rest of the run drew.
std::uint64_t RowSeed(std::string_view date, int row);
/// The brick colour variant (0..4) of the day's board, for players who have the coloured bricks.
int BrickColorIndex(std::string_view date);

}  // namespace qb::daily
