#pragma once
// Brick kinds as bit sets over the BrickType value (bit n for value n).
#include "core/GameTypes.h"

namespace qb::bricktype {

inline constexpr unsigned HP_KINDS = 0x92;            // 1, 4, 7
inline constexpr unsigned BALL_KINDS = 0x36C;         // 2, 3, 5, 6, 8, 9: receive a pick-up
inline constexpr unsigned STILL_BALL_KINDS = 0x124;   // 2, 5, 8
inline constexpr unsigned MOVING_BALL_KINDS = 0x248;  // 3, 6, 9
inline constexpr unsigned WIDTH1 = 0xE;               // 1, 2, 3
inline constexpr unsigned WIDTH2 = 0x70;              // 4, 5, 6
inline constexpr unsigned WIDTH3 = 0x380;             // 7, 8, 9

constexpr bool In(unsigned set, BrickType t) {
  const int v = static_cast<int>(t);
  return v >= 0 && v < 32 && ((set >> v) & 1u) != 0;
}
constexpr bool IsHP(BrickType t) { return In(HP_KINDS, t); }
constexpr bool IsBall(BrickType t) { return In(BALL_KINDS, t); }
constexpr bool IsStillBall(BrickType t) { return In(STILL_BALL_KINDS, t); }
constexpr bool IsMovingBall(BrickType t) { return In(MOVING_BALL_KINDS, t); }
/// Width in slots (0 for None or an unknown value).
constexpr int Width(BrickType t) { return In(WIDTH1, t) ? 1 : In(WIDTH2, t) ? 2 : In(WIDTH3, t) ? 3 : 0; }
enum class Behaviour { HitPoints, StillBall, MovingBall };
/// The kind of that width (1..3) and behaviour.
constexpr BrickType Of(int width, Behaviour behaviour) {
  const int base = (width - 1) * 3;
  return static_cast<BrickType>(base + (behaviour == Behaviour::MovingBall  ? 3
                                        : behaviour == Behaviour::StillBall ? 2
                                                                            : 1));
}

}  // namespace qb::bricktype
