#pragma once
// The high-contrast look of hit-point bricks: a flat face whose shade tells the brick's strength, from a
// mid blue for the weakest through teal, green and yellow to a pale cream for the strongest. The shades
// climb in lightness, so they keep their order and stay apart for players who tell hues apart poorly
// (red-green and blue-yellow deficiencies alike), and even the darkest stands well off the night-blue
// and the danger-red grounds of the field. The emptied part of a brick is a neutral grey socket.
#include <array>
#include <cstddef>

#include "engine/math/Vec.h"

namespace qb::shades {

inline constexpr std::array<unsigned, 5> kLadder = {0x5b8cf0, 0x20b3a6, 0x86d150, 0xf0d43c, 0xfff7d6};
inline constexpr unsigned kSocket = 0x4a4e5a;

/// The grounds bricks are seen on: the field's night blues (darkest to its brightest glow) and the
/// danger look's reds.
inline constexpr std::array<unsigned, 6> kFieldGrounds = {0x05081a, 0x0a1030, 0x18245a, 0x25397a, 0x220714, 0x4a0c1e};

/// Numbers: black digits, which read on every shade, in a thick white outline, which keeps them apart from
/// the socket and the grounds; the outline is a share of the text height.
inline constexpr unsigned kNumber = 0x000000, kNumberOutlineColour = 0xffffff;
inline constexpr float kNumberOutline = 0.16f;

/// The step of a brick with `hp` points on a board whose strongest new row has `top` points: the ladder
/// splits 0..top into equal parts (a brick at or above the top takes the last step; the weakest, the first).
int LadderStep(float hp, float top);

inline engine::Color LadderColour(int step) {
  const int last = static_cast<int>(kLadder.size()) - 1;
  return engine::Color::Hex(kLadder[static_cast<std::size_t>(step < 0 ? 0 : step > last ? last : step)]);
}

}  // namespace qb::shades
