/*
 * Chooses a candidate by adding up the rates until the running total passes a random number.
 */
#include "ui/shared/RandomProvide.h"

#include "engine/platform/Logging.h"
#include "engine/platform/Random.h"

namespace qb {

RandomProvide::CheckInfo RandomProvide::Get(std::vector<CheckInfo>& checkList) {
  if (checkList.empty()) {
    engine::log::Warn("RandomProvide: nothing to draw from");
    return {};
  }
  // 64-bit sums: a caller's rates cannot overflow the total.
  long long sum = 0;
  int zeroCount = 0;
  for (const CheckInfo& c : checkList) {
    if (c.Rate > 0)
      sum += c.Rate;
    else
      ++zeroCount;
  }
  int share = 0;
  if (sum < BASE_RATE && zeroCount > 0) share = static_cast<int>((BASE_RATE - sum) / zeroCount);
  engine::log::Debug("Get:{} rate:{} zeroRateCount:{}", share, sum, zeroCount);
  for (CheckInfo& c : checkList)
    if (c.Rate == 0) c.Rate = share;

  const int r = engine::Random().Range(0, BASE_RATE);
  long long total = 0;
  // Rates 2000, 0, 0, 5000 leave 3000, so each zero becomes 1500 and the totals run 2000, 3500,
  // 5000, 10000; an r of 3600 takes the third candidate.
  for (const CheckInfo& c : checkList) {
    total += c.Rate;
    if (r < total) return c;
  }
  return checkList[static_cast<std::size_t>(engine::Random().Range(0, static_cast<int>(checkList.size())))];
}

}  // namespace qb
