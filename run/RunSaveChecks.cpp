/*
 * Tests a parsed run record against the bounds in the header and returns the first problem found
 * as text for the log. FindDamage checks the fields shared by all runs, then follows the type of
 * the record to the boss checks or the brick checks. Nothing is corrected or changed. Limits come
 * before the sums and loops that rely on them, so the order of the checks matters.
 */
#include "run/RunSaveChecks.h"

#include <fmt/format.h>

#include <unordered_set>

#include "boss/BossData.h"
#include "gameplay/floor/BrickTypes.h"
#include "run/DailyDate.h"
#include "run/StageSaveManager.h"

namespace qb::runsave {
namespace {

// Board-local extent of the bricks (board units), one slot or row of slack on every side.
constexpr float kBoardLeft = -layout::BRICK_BASE_WIDTH;
constexpr float kBoardRight = layout::BRICK_BASE_WIDTH * (layout::HORIZONTAL_SLOT_COUNT + 1);
constexpr float kRowHeight = layout::BRICK_BASE_HEIGHT;

template <class T>
bool Within(T v, T low, T high) {
  // Both ends are allowed. A NaN fails both comparisons and is therefore refused along with values
  // out of range.
  return v >= low && v <= high;
}

std::optional<std::string> BrickDamage(const NormalBrickInfo& b) {
  if (!Within(b.Number, 0, MAX_BRICK_NUMBER)) return fmt::format("brick number {} is out of range", b.Number);
  if (!Within(b.RowIndex, 0, MAX_ROWS)) return fmt::format("brick {} has row {}", b.Number, b.RowIndex);
  if (bricktype::Width(b.BrickType) == 0) return fmt::format("brick {} has no kind", b.Number);
  // MaxHP is checked first because it is then the upper bound for CurrentHP: 3 of 5 passes, 6 of 5
  // is refused, and 0 is still accepted.
  if (!Within(b.MaxHP, 0.0f, MAX_BRICK_HP) || !Within(b.CurrentHP, 0.0f, b.MaxHP))
    return fmt::format("brick {} has strength {} of {}", b.Number, b.CurrentHP, b.MaxHP);
  // The highest position depends on the brick's own row: a brick of row 4 may lie up to 5 row
  // heights. The row was checked above, so adding 1 cannot overflow.
  const float top = kRowHeight * static_cast<float>(b.RowIndex + 1);
  if (!Within(b.PositionX, kBoardLeft, kBoardRight) || !Within(b.PositionY, -kRowHeight, top))
    return fmt::format("brick {} lies outside the board at ({}, {})", b.Number, b.PositionX, b.PositionY);
  if (b.IsSideRemove && !bricktype::IsMovingBall(b.BrickType))
    return fmt::format("brick {} is pushed aside but does not move", b.Number);
  return std::nullopt;
}

std::optional<std::string> BossDamage(const BossSaveData& b) {
  if (b.BossID <= 0) return fmt::format("boss stage {}", b.BossID);
  if (!Within(b.TurnLimit, 1, MAX_ROWS)) return fmt::format("turn limit {} is out of range", b.TurnLimit);
  // The turn being played is at most the one after the last (a lost run waiting for its continue).
  if (b.Turn > b.TurnLimit + 1) return fmt::format("turn {} beyond the limit of {}", b.Turn, b.TurnLimit);
  if (!Within<std::int64_t>(b.BossScore, 0, MAX_BOSS_SCORE)) return fmt::format("boss score {}", b.BossScore);
  if (!Within(b.PlaySeconds, 0, MAX_PLAY_SECONDS)) return fmt::format("{} seconds played", b.PlaySeconds);
  if (!Within(b.BoardClock, 0.0f, MAX_BOARD_CLOCK)) return fmt::format("board clock {}", b.BoardClock);
  // The list sizes are limited before the loops, which also bounds the set of numbers built below.
  if (b.BossBrickInfoList.size() > MAX_BOSS_PIECES || b.BossItemInfoList.size() > MAX_BOSS_PIECES)
    return fmt::format("{} bricks and {} pick-ups", b.BossBrickInfoList.size(), b.BossItemInfoList.size());
  // One set serves both lists, so a brick and a pick-up may not share a number either.
  std::unordered_set<int> numbers;
  for (const BossBrickInfo& e : b.BossBrickInfoList) {
    if (!Within(e.CurrentHP, 0.0f, static_cast<float>(BossData::MAX_HP)))
      return fmt::format("boss brick {} has strength {}", e.Number, e.CurrentHP);
    if (!numbers.insert(e.Number).second) return fmt::format("piece {} is listed twice", e.Number);
  }
  for (const BossItemInfo& e : b.BossItemInfoList)
    if (!numbers.insert(e.Number).second) return fmt::format("piece {} is listed twice", e.Number);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindDamage(const SaveData& d) {
  if (!Within<std::int64_t>(d.Score, 0, MAX_SCORE)) return fmt::format("score {} is out of range", d.Score);
  if (!Within(d.Turn, 0, MAX_ROWS)) return fmt::format("turn {} is out of range", d.Turn);
  if (!Within(d.CharacterCount, 1, MAX_BALLS)) return fmt::format("{} balls", d.CharacterCount);
  // Launch points are kept inside the side walls and at the bottom of the field.
  if (!Within(d.StartPositionX, -layout::FIELD_HALF_WIDTH, layout::FIELD_HALF_WIDTH) ||
      !Within(d.StartPositionY, layout::BOTTOM_LINE_Y - 1.0f, layout::FIELD_TOP))
    return fmt::format("launch point ({}, {}) is outside the field", d.StartPositionX, d.StartPositionY);
  // The carried share of an extra ball is a fraction: whole balls are paid out each turn.
  if (!Within(d.CharacterBonusValue, 0.0f, 1.0f)) return fmt::format("extra-ball share {}", d.CharacterBonusValue);
  if (d.CharacterShotAngles.size() > MAX_SHOT_ANGLES)
    return fmt::format("{} angles in one volley", d.CharacterShotAngles.size());
  // The shared fields are checked by now; the concrete type decides the rest. A record that is
  // neither a boss nor a normal one has nothing more to check.
  if (const auto* b = dynamic_cast<const BossSaveData*>(&d)) return BossDamage(*b);
  const auto* n = dynamic_cast<const NormalSaveData*>(&d);
  if (!n) return std::nullopt;
  if (!Within(n->CurrentLine, 0, MAX_ROWS)) return fmt::format("row count {} is out of range", n->CurrentLine);
  if (n->NormalBrickInfoList.size() > MAX_BRICKS) return fmt::format("{} bricks", n->NormalBrickInfoList.size());
  // The date matters only for daily runs. It comes from the file and can be of any length, so at
  // most 40 characters of it go into the message.
  if (n->ModeType == ModeType::Daily && !daily::IsDate(n->DailyDate))
    return fmt::format("daily run of \"{}\", which is not a date", n->DailyDate.substr(0, 40));
  std::unordered_set<int> numbers;
  for (const NormalBrickInfo& b : n->NormalBrickInfoList) {
    if (auto why = BrickDamage(b)) return why;
    // StageSaveManager looks bricks up by number and takes the first match, so a second brick with
    // the same number could never be updated or removed.
    if (!numbers.insert(b.Number).second) return fmt::format("brick number {} is used twice", b.Number);
  }
  return std::nullopt;
}

}  // namespace qb::runsave
