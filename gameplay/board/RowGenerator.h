#pragma once
// The row generator of normal and item runs: how many bricks row n gets, how wide they may be and which
// kinds they are. Pure: the same generator state gives the same row.
//
// Slot codes: 0 free; 2, 4, 8 the first slot of a brick of width 1, 2, 3; −1 a slot covered by the rest
// of a wide brick.
#include <array>

#include "core/GameTypes.h"

namespace engine {
class Rng;
}

namespace qb {

struct RowPlan {
  static constexpr int SLOTS = 7;
  std::array<int, SLOTS> slotCheck{};
  /// The kind of the brick starting at each slot (None where no brick starts).
  std::array<BrickType, SLOTS> kinds{};
};

namespace rowgen {

inline constexpr int BRICK_CHECK_B1 = 2;
inline constexpr int BRICK_CHECK_B2 = 4;
inline constexpr int BRICK_CHECK_B3 = 8;

/// Both bounds of the placement count of row n in that mode (the count is drawn between them, inclusive).
struct CountRange {
  int min, max;
};
CountRange PlacementCount(int n, ModeType mode);

/// Longest run of free slots.
int LongestFreeRun(const std::array<int, RowPlan::SLOTS>& slots);

/// Builds row n. Draws from `rng` in the order: count, then per placement a width (redrawn until allowed)
/// and slots (redrawn until the brick fits), then one behaviour draw for the ball brick of an even row.
RowPlan Generate(int n, ModeType mode, engine::Rng& rng);

}  // namespace rowgen
}  // namespace qb
