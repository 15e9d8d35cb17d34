/*
 * Plans one board row: the row number and mode give a range for the brick count, then bricks of
 * random width are dropped into random free slots. After each placement the longest free run
 * limits the next width, which is what lets the redraw loops end. A last pass from left to right
 * turns the slot codes into brick kinds and makes the leftmost brick of an even row the ball
 * brick.
 */
#include "gameplay/board/RowGenerator.h"

#include "engine/platform/Random.h"
#include "gameplay/floor/BrickTypes.h"

namespace qb::rowgen {

CountRange PlacementCount(int n, ModeType mode) {
  const bool odd = (n % 2) != 0;
  const bool item = mode == ModeType::Item;
  if (n <= 10) return odd ? CountRange{1, 2} : CountRange{2, 2};
  if (n <= 30) {
    if (item) return odd ? CountRange{3, 4} : CountRange{2, 2};
    return odd ? CountRange{3, 6} : CountRange{2, 4};
  }
  if (n <= 50) {
    if (item) return odd ? CountRange{4, 5} : CountRange{2, 3};
    return odd ? CountRange{4, 6} : CountRange{3, 4};
  }
  if (n <= 70) {
    if (item) return odd ? CountRange{5, 5} : CountRange{3, 4};
    return odd ? CountRange{5, 6} : CountRange{4, 4};
  }
  if (n <= 99) {
    if (item) return odd ? CountRange{4, 6} : CountRange{4, 4};
    return odd ? CountRange{5, 6} : CountRange{4, 4};
  }
  // From row 100 on, item mode ignores parity, so even rows, which may hold a wide brick, also get
  // 5 or 6 placements.
  if (item) return CountRange{5, 6};
  return odd ? CountRange{5, 6} : CountRange{4, 4};
}

// Covered slots (−1) break a run just as brick starts do: {2, 0, 0, 4, −1, 0, 0} gives 2.
int LongestFreeRun(const std::array<int, RowPlan::SLOTS>& slots) {
  int best = 0, run = 0;
  for (int s : slots) {
    run = s == 0 ? run + 1 : 0;
    if (run > best) best = run;
  }
  return best;
}

namespace {

bool Fits(const std::array<int, RowPlan::SLOTS>& slots, int slot, int width) {
  // Tested first, so the loop below cannot index past the last slot.
  if (slot + width > RowPlan::SLOTS) return false;
  for (int i = slot; i < slot + width; ++i)
    if (slots[static_cast<std::size_t>(i)] != 0) return false;
  return true;
}

int Code(int width) { return width == 1 ? BRICK_CHECK_B1 : width == 2 ? BRICK_CHECK_B2 : BRICK_CHECK_B3; }

}  // namespace

RowPlan Generate(int n, ModeType mode, engine::Rng& rng) {
  RowPlan plan;
  auto& slots = plan.slotCheck;
  const bool odd = (n % 2) != 0;
  const CountRange range = PlacementCount(n, mode);
  const int count = rng.Range(range.min, range.max + 1);

  const bool wideAtStart = n >= 10 && !odd;
  int maxWidth = wideAtStart ? 3 : 1;  // widths 1..maxWidth are allowed
  bool wideUsed = false;
  for (int placed = 0; placed < count; ++placed) {
    // The upper bound is exclusive, so this draws 1 to 3. Drawing from a narrower range instead of
    // redrawing would give different rows for the same generator state.
    int width = rng.Range(1, 4);
    while (width > maxWidth) width = rng.Range(1, 4);
    // Some slot fits, because maxWidth is no larger than the longest free run.
    int slot = rng.Range(0, RowPlan::SLOTS);
    while (!Fits(slots, slot, width)) slot = rng.Range(0, RowPlan::SLOTS);
    slots[static_cast<std::size_t>(slot)] = Code(width);
    for (int i = slot + 1; i < slot + width; ++i) slots[static_cast<std::size_t>(i)] = -1;

    const int m = LongestFreeRun(slots);
    // On a full row the slot redraw would not end. Item row 100 with a count of 6 can get there:
    // widths 3+1+1+1+1 fill the 7 slots after five bricks.
    if (m == 0) break;
    // One wide brick per row at most; after a narrow one a wide width stays allowed while it still fits.
    if (width > 1) wideUsed = true;
    if (wideUsed)
      maxWidth = 1;
    else if (wideAtStart && m >= 3)
      maxWidth = 3;
    else if (wideAtStart && m >= 2)
      maxWidth = 2;
    else
      maxWidth = 1;
  }

  bool ballAllowed = !odd;
  for (int i = 0; i < RowPlan::SLOTS; ++i) {
    const int code = slots[static_cast<std::size_t>(i)];
    if (code <= 0) continue;
    const int width = code == BRICK_CHECK_B1 ? 1 : code == BRICK_CHECK_B2 ? 2 : 3;
    auto behaviour = bricktype::Behaviour::HitPoints;
    if (ballAllowed) {
      ballAllowed = false;
      // Two possible draws, 1 or 2: 1 makes the ball brick a moving one.
      behaviour = rng.Range(1, 3) == 1 ? bricktype::Behaviour::MovingBall : bricktype::Behaviour::StillBall;
    }
    plan.kinds[static_cast<std::size_t>(i)] = bricktype::Of(width, behaviour);
  }
  return plan;
}

}  // namespace qb::rowgen
