/*
 * Turns integers into display text, building digits as strings so no locale affects them.
 */
#include "gameplay/hud/NumberFormat.h"

#include <fmt/format.h>

namespace qb::hud {

std::string FormatNumber(std::int64_t value) {
  // Unsigned magnitude: the most negative value has no positive counterpart.
  const bool negative = value < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out.push_back('-');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // For 1234567, commas precede i = 1 and i = 4, where 6 and 3 digits remain.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string FormatCountdown(int seconds) {
  if (seconds <= 0) return {};
  // Minutes are not capped: 6000 gives "100:00".
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace qb::hud
