#pragma once
// What a run save written by a real run can hold. A record outside these bounds (a hand-edited or damaged
// file) would hang the start, overflow a counter or leave balls stuck; the loader refuses it as damaged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "gameplay/floor/GameLayout.h"

namespace qb {
struct SaveData;
}

namespace qb::runsave {

/// The largest file a run can write (about 20 KB of bricks and angles); bigger files are not parsed.
inline constexpr std::size_t MAX_FILE_BYTES = 256 * 1024;
/// JSON nesting of the file: record, brick list, brick.
inline constexpr int MAX_NESTING = 3;
/// Balls a saved run may own: the start count a demo may ask for, and far above what pick-ups reach.
inline constexpr int MAX_BALLS = 10000;
/// Rows, turns and row indexes: far beyond any run, and small enough that board heights and brick
/// strengths stay exact in a float and counters cannot overflow.
inline constexpr int MAX_ROWS = 100000;
inline constexpr std::int64_t MAX_SCORE = 1'000'000'000;
/// Angles of one volley (one or two in play).
inline constexpr std::size_t MAX_SHOT_ANGLES = 256;
/// Bricks kept: the rows the record keeps, each full.
inline constexpr std::size_t MAX_BRICKS = 16 * layout::HORIZONTAL_SLOT_COUNT;
/// Brick numbers grow by at most one slot per brick of each row.
inline constexpr int MAX_BRICK_NUMBER = (MAX_ROWS + 1) * layout::HORIZONTAL_SLOT_COUNT;
/// Strength of the strongest brick of the deepest row (half a hit per row), with a margin.
inline constexpr float MAX_BRICK_HP = MAX_ROWS * 0.5f + 1.0f;

/// Boss runs: pieces a stage's board may list, the boss score's bound, and the clock's (seconds).
inline constexpr std::size_t MAX_BOSS_PIECES = 4096;
inline constexpr std::int64_t MAX_BOSS_SCORE = 1'000'000'000'000'000;
inline constexpr int MAX_PLAY_SECONDS = 1'000'000'000;
inline constexpr float MAX_BOARD_CLOCK = 1.0e9f;

/// Why a parsed normal, item or boss record cannot come from a real run, or nullopt when it can.
std::optional<std::string> FindDamage(const SaveData& record);

}  // namespace qb::runsave
