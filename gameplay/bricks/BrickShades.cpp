/*
 * Maps hit points to a shade step by their share of the top value, with tests written so that NaN
 * lands in the first branch.
 */
#include "gameplay/bricks/BrickShades.h"

#include <cmath>

namespace qb::shades {

int LadderStep(float hp, float top) {
  const int last = static_cast<int>(kLadder.size()) - 1;
  if (!(top > 0) || !std::isfinite(top) || !(hp < top)) return last;  // NaN reads as full strength
  if (!(hp > 0)) return 0;
  // With 5 shades and a top of 50, 21 points give 2.1, rounded up to 3, so step 2; exactly 20
  // points still give step 1.
  const int step = static_cast<int>(std::ceil(hp / top * static_cast<float>(kLadder.size()))) - 1;
  return step < 0 ? 0 : step > last ? last : step;
}

}  // namespace qb::shades
