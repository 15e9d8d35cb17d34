#pragma once
// The weighted draw behind every random item reward. Each candidate carries its chances out of BASE_RATE;
// candidates at 0 share what the others leave of BASE_RATE equally (integer division). A draw that lands
// past every candidate (the chances add up to less than BASE_RATE) picks one of them uniformly. Rates
// written during a draw live in the caller's list only: build a fresh list for every draw.
// Uses the engine's one RNG, so a seeded run draws the same items. Main thread.
#include <vector>

namespace qb {

struct ItemData;

class RandomProvide {
 public:
  static constexpr int BASE_RATE = 10000;

  struct CheckInfo {
    int Rate = 0;                    // chances out of BASE_RATE; 0 shares the rest
    const ItemData* Data = nullptr;  // the candidate
  };

  /// The drawn candidate; an empty list gives an empty CheckInfo (Data null), with a logged warning.
  static CheckInfo Get(std::vector<CheckInfo>& checkList);
};

}  // namespace qb
