#pragma once
// How the play screens write numbers: thousands grouped with commas ("1,234,567"; 0 is "0", never
// empty), and waiting times as minutes and seconds of two digits each ("01:05"; nothing at 0).
#include <cstdint>
#include <string>

namespace qb::hud {

std::string FormatNumber(std::int64_t value);
/// "{0:D2}:{1:D2}" of minutes and seconds; the empty text when no second is left.
std::string FormatCountdown(int seconds);

}  // namespace qb::hud
